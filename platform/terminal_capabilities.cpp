#include "platform/terminal_capabilities.h"

#include <curses.h>
#include <term.h>
// term.h defines macros with common names; none of them is needed below.
#undef columns
#undef lines
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

bool Flag(const char* name) {
    return tigetflag(const_cast<char*>(name)) > 0;
}

// A number the entry lacks comes back as -1, so colours, pairs, columns and lines can be negative
// after a read.
int Number(const char* name) {
    return tigetnum(const_cast<char*>(name));
}

// Everything from the terminfo entry itself.
TerminalCapabilities ReadEntry();

}  // namespace

bool RepeatsAnyGlyph(const char* term, const char* tmux) {
    if (tmux != nullptr && *tmux != '\0') return false;
    const std::string_view name = term != nullptr ? term : "";
    // Matching the start covers variants such as screen-256color; outside tmux, a null or empty
    // name gives true.
    return !name.starts_with("tmux") && !name.starts_with("screen");
}

std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    // Null means absent, and -1 cast to a pointer means the name is no string capability; neither
    // may be copied.
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    std::string text = s;
    for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
        const std::size_t end = text.find('>', at);
        // Only digits, '.', '*' and '/' may stand before the '>'; otherwise the text is kept and
        // the search moves past the "$<". In "ab$<5>c", at is 2 and end is 5, so four characters
        // go and "abc" is left.
        if (end == std::string::npos || text.find_first_not_of("0123456789.*/", at + 2) != end) {
            at += 2;
            continue;
        }
        text.erase(at, end + 1 - at);
    }
    return text;
}

TerminalCapabilities ReadCapabilities() {
    TerminalCapabilities c = ReadEntry();
    c.repeatsAnyGlyph = RepeatsAnyGlyph(std::getenv("TERM"), std::getenv("TMUX"));
    return c;
}

namespace {

TerminalCapabilities ReadEntry() {
    TerminalCapabilities c;
    c.moveTo = Capability("cup");
    c.home = Capability("home");
    c.carriageReturn = Capability("cr");
    // Line feed as a move down: only where the entry says cud1 is one (the frame encoder
    // sends it with output processing off, so it does not return the carriage).
    c.down = Capability("cud1");
    if (c.down == "\n") c.lineFeed = c.down;
    c.up = Capability("cuu1");
    c.left = Capability("cub1");
    c.right = Capability("cuf1");
    c.upMany = Capability("cuu");
    c.downMany = Capability("cud");
    c.leftMany = Capability("cub");
    c.rightMany = Capability("cuf");
    c.toColumn = Capability("hpa");
    c.toRow = Capability("vpa");

    c.setForeground = Capability("setaf");
    c.setBackground = Capability("setab");
    c.plain = Capability("sgr0");
    c.bold = Capability("bold");
    c.reverse = Capability("rev");
    c.underline = Capability("smul");
    c.colours = Number("colors");
    c.pairs = Number("pairs");

    c.backColourErase = Flag("bce");
    c.clearScreen = Capability("clear");
    c.clearToLineEnd = Capability("el");
    c.eraseChars = Capability("ech");
    c.repeatChar = Capability("rep");
    c.scrollRegion = Capability("csr");
    c.scrollForward = Capability("ind");
    c.scrollReverse = Capability("ri");
    c.scrollForwardMany = Capability("indn");
    c.scrollReverseMany = Capability("rin");
    c.insertLines = Capability("il");
    c.deleteLines = Capability("dl");
    c.insertLine = Capability("il1");
    c.deleteLine = Capability("dl1");

    c.lastCellScrolls = Flag("am") && !Flag("xenl");
    c.glyphWraps = Flag("am") && Flag("xenl");
    c.marginsOff = Capability("rmam");
    c.marginsOn = Capability("smam");
    if (c.marginsOff.empty() || c.marginsOn.empty() || !Flag("am")) {
        c.marginsOff.clear();
        c.marginsOn.clear();
    }
    const std::string insertMany = Capability("ich");
    c.insertOne = Capability("ich1");
    if (c.insertOne.empty() && !insertMany.empty()) c.insertOne = tiparm(insertMany.c_str(), 1);
    c.insertOn = Capability("smir");
    c.insertOff = Capability("rmir");
    if (c.insertOff.empty()) c.insertOn.clear();

    c.hideCursor = Capability("civis");
    c.normalCursor = Capability("cnorm");
    c.visibleCursor = Capability("cvvis");
    c.enterScreen = Capability("smcup");
    c.leaveScreen = Capability("rmcup");
    c.keypadOn = Capability("smkx");
    c.keypadOff = Capability("rmkx");
    const std::string ss = Capability("Ss");
    if (!ss.empty()) {
        // DECSCUSR: 3 blinking underline, 1 blinking block, as the PC cursor blinks.
        c.shapeUnderline = tiparm(ss.c_str(), 3);
        c.shapeBlock = tiparm(ss.c_str(), 1);
        c.shapeReset = Capability("Se");
    }
    c.bellSound = Capability("bel");
    c.columns = Number("cols");
    c.lines = Number("lines");
    return c;
}

}  // namespace

bool CapabilitiesOf(const char* term, TerminalCapabilities& capabilities) {
    TERMINAL* const previous = cur_term;
    int status = 0;
    // With a status pointer setupterm returns its error instead of printing a message and exiting.
    // On failure capabilities is left unchanged.
    if (setupterm(term, STDOUT_FILENO, &status) != OK) {
        set_curterm(previous);
        return false;
    }
    // Frames for another terminal than this one: the environment says nothing of it.
    capabilities = ReadEntry();
    capabilities.repeatsAnyGlyph = RepeatsAnyGlyph(term, nullptr);
    TERMINAL* const read = cur_term;
    // Switch back before freeing, so that cur_term never points at a freed entry.
    set_curterm(previous);
    del_curterm(read);
    return true;
}

}  // namespace platform
