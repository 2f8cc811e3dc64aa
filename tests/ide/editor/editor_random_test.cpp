// Long runs of random operations against a plain string model of the text.  Each step
// checks the text, the cursor and selection, the line count and the buffer's invariants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "ide/editor/editor_core.h"

namespace ide::editor {
namespace {

using testing::Bytes;
using testing::TextOf;

// The model's own, obvious versions of the line arithmetic.
struct Model {
    std::string text;
    int selStart = 0, selEnd = 0, cursor = 0;
    std::string snapshot;  // the text when the cursor last moved

    int Length() const { return static_cast<int>(text.size()); }
    bool CrLfAt(int o) const { return o + 1 < Length() && text[o] == '\r' && text[o + 1] == '\n'; }
    int LineStart(int o) const {
        std::size_t cr = o == 0 ? std::string::npos : text.rfind('\r', o - 1);
        if (cr == std::string::npos) return 0;
        int s = static_cast<int>(cr) + 1;
        return s < o && text[s] == '\n' ? s + 1 : s;
    }
    int LineEnd(int o) const {
        std::size_t cr = text.find('\r', o);
        return cr == std::string::npos ? Length() : static_cast<int>(cr);
    }
    int NextChar(int o) const { return o >= Length() ? Length() : CrLfAt(o) ? o + 2 : o + 1; }
    int PrevChar(int o) const { return o <= 1 ? 0 : CrLfAt(o - 2) ? o - 2 : o - 1; }
    int NextLine(int o) const { return NextChar(LineEnd(o)); }
    int PrevLine(int o) const { return LineStart(PrevChar(o)); }
    int Lines() const { return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1; }
    int Column(int s, int o) const {
        int col = 0;
        for (int i = s; i < o; ++i)
            col = text[i] == '\t' ? (col / 8 + 1) * 8 : col + 1;
        return col;
    }
    // n lines down (or up) from o, keeping the column; beyond the first line offset 0,
    // beyond the last line the end of the text.
    int ByLines(int o, int n) const {
        if (n == 0) return o;
        std::vector<int> starts{0};  // the start of every line, by its CR
        for (int i = 0; i < Length(); ++i)
            if (text[i] == '\r') starts.push_back(NextChar(i));
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + o, '\r'));
        const int target = line + n;
        if (target < 0) return 0;
        if (target >= static_cast<int>(starts.size())) return Length();
        const int col = Column(LineStart(o), o);
        int p = starts[static_cast<std::size_t>(target)];
        while (p < Length() && text[p] != '\r' &&
               Column(starts[static_cast<std::size_t>(target)], p + 1) <= col)
            ++p;
        return p;
    }

    void Select(int start, int end, bool atStart) {
        int p = atStart ? start : end;
        if (p != cursor) snapshot = text;
        cursor = p;
        selStart = start;
        selEnd = end;
    }
    // Lines by number: the line of an offset is the number of CRs before it (an offset
    // between CR and LF is on the next line), and line n starts after the n-th line
    // break (CR, or CR LF); past the last line is the end of the text.
    int LineOf(int o) const {
        return static_cast<int>(std::count(text.begin(), text.begin() + o, '\r'));
    }
    int StartOfLine(int n) const {
        int o = 0;
        for (int breaks = 0; breaks < n; ++breaks) {
            const std::size_t cr = text.find('\r', static_cast<std::size_t>(o));
            if (cr == std::string::npos) return Length();
            o = NextChar(static_cast<int>(cr));
        }
        return o;
    }
    // A move from the anchor (the other end of the selection when extending) to p.  By
    // whole lines (a double click), the selection covers every line it touches: from the
    // start of the first to the start of the line after the last (the end of the text
    // after the last line).  The cursor's own line counts as touched; an anchor ending the
    // selection touches the line of the character before it.
    void Move(int p, std::uint8_t mode) {
        const int anchor = (mode & selExtend) ? (cursor == selStart ? selEnd : selStart) : p;
        const bool wholeLines = (mode & selWholeLines) != 0;
        if (p < anchor) {
            if (!wholeLines) return Select(p, anchor, true);
            Select(StartOfLine(LineOf(p)), StartOfLine(LineOf(PrevChar(anchor)) + 1), true);
        } else {
            if (!wholeLines) return Select(anchor, p, false);
            Select(StartOfLine(LineOf(anchor)), StartOfLine(LineOf(p) + 1), false);
        }
    }
    void Replace(const std::string& s) {
        text.replace(selStart, selEnd - selStart, s);
        cursor = selStart + static_cast<int>(s.size());
        selStart = selEnd = cursor;
    }
};

void ExpectSame(const EditorCore& e, const Model& m) {
    ASSERT_TRUE(e.CheckInvariants());
    ASSERT_EQ(TextOf(e), m.text);
    ASSERT_EQ(e.Cursor(), m.cursor);
    ASSERT_EQ(e.SelectionStart(), m.selStart);
    ASSERT_EQ(e.SelectionEnd(), m.selEnd);
    ASSERT_EQ(e.LineCount(), m.Lines());
    const int expectedCapacity =
        std::clamp((e.TextLength() + e.UndoDeleted() + BufferStep - 1) / BufferStep * BufferStep,
                   BufferStep, MaxBufferSize);
    ASSERT_EQ(e.Capacity(), expectedCapacity);
}

void RunSeed(unsigned seed, int steps, int textLimit) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', '_', '1'};
    auto randomText = [&](int maxLen) {
        std::string s(static_cast<std::size_t>(pick(0, maxLen)), 'a');
        for (char& c : s)
            c = alphabet[pick(0, 7)];
        return s;
    };

    EditorCore e;
    Model m;
    m.text = randomText(200);
    e.LoadText(Bytes(m.text));
    m.snapshot = m.text;
    e.SetAutoIndent(true);

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " step " << step);
        const int op = pick(0, 9);
        switch (op) {
            case 0:
            case 1: {  // type or insert a run at the cursor
                std::string s = randomText(op == 0 ? 1 : 2000);
                const bool fits =
                    m.Length() - (m.selEnd - m.selStart) + static_cast<int>(s.size()) <= textLimit;
                if (!fits) break;
                ASSERT_TRUE(e.InsertBytes(Bytes(s).data(), static_cast<int>(s.size()),
                                          Inserted::Unselected));
                m.Replace(s);
                break;
            }
            case 2: {  // move, maybe extending, maybe by whole lines
                int p = pick(0, m.Length());
                auto mode = static_cast<std::uint8_t>(pick(0, 3));
                e.MoveCursor(p, mode);
                m.Move(p, mode);
                break;
            }
            case 3:  // Backspace
                e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
                if (m.selStart != m.selEnd) {
                    m.Replace("");
                } else {
                    m.selStart = m.PrevChar(m.cursor);
                    m.Replace("");
                }
                break;
            case 4:  // Delete
                e.DeleteSpan(e.Cursor(), e.NextCharOf(e.Cursor()), Deletion::SelectionFirst);
                if (m.selStart == m.selEnd) m.selEnd = m.NextChar(m.cursor);
                m.Replace("");
                break;
            case 5: {  // delete a whole line around the cursor
                int from = m.LineStart(m.cursor), to = m.NextLine(m.cursor);
                e.DeleteSpan(e.LineStartOf(e.Cursor()), e.NextLineOf(e.Cursor()),
                             Deletion::SpanOnly);
                m.text.erase(from, to - from);
                m.cursor = m.selStart = m.selEnd = from;
                break;
            }
            case 6: {  // Undo: back to the text of the last cursor move
                const int inserted = e.UndoInserted();
                const bool any = e.UndoInserted() != 0 || e.UndoDeleted() != 0;
                e.Undo();
                if (any) {
                    const int a = m.cursor - inserted;
                    const int restored =
                        static_cast<int>(m.snapshot.size()) - (m.Length() - inserted);
                    m.text = m.snapshot;
                    m.selStart = a;
                    m.cursor = m.selEnd = a + restored;
                }
                break;
            }
            case 7: {  // Enter
                int s = m.LineStart(m.cursor), i = s;
                while (i < m.cursor && (m.text[i] == ' ' || m.text[i] == '\t'))
                    ++i;
                std::string indent = m.text.substr(s, i - s);
                if (m.Length() - (m.selEnd - m.selStart) + 2 + static_cast<int>(indent.size()) >
                    textLimit)
                    break;
                e.BreakLine();
                m.Replace("\r\n");
                m.Replace(indent);
                break;
            }
            case 8: {  // Up or Down by a few lines
                int n = pick(-5, 5);
                const int p = e.MoveByLines(e.Cursor(), n);
                ASSERT_EQ(p, m.ByLines(m.cursor, n)) << "from " << m.cursor << " by " << n;
                e.MoveCursor(p, 0);
                m.Move(p, 0);
                break;
            }
            case 9: {  // select a random span
                int a = pick(0, m.Length()), b = pick(0, m.Length());
                bool atStart = pick(0, 1) == 1;
                e.SetSelection(std::min(a, b), std::max(a, b),
                               atStart ? CursorAt::Start : CursorAt::End);
                m.Select(std::min(a, b), std::max(a, b), atStart);
                break;
            }
        }
        ExpectSame(e, m);
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "reproduce with EDITOR_SEED=" << seed;
            return;
        }
    }
}

unsigned BaseSeed() {
    const char* env = std::getenv("EDITOR_SEED");
    return env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 20261222u;
}

TEST(EditorRandom, SmallTextsAgainstAStringModel) {
    const unsigned base = BaseSeed();
    for (unsigned k = 0; k < 20; ++k)
        RunSeed(base + k, 2000, 20000);
}

TEST(EditorRandom, NearTheCeiling) {
    // Texts that grow to the 65,520-byte ceiling, so resizing across the last step runs.
    RunSeed(BaseSeed() + 1000, 3000, MaxBufferSize - 4000);
}

}  // namespace
}  // namespace ide::editor
