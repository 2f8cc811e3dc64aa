// The ready project files of examples/hello: their settings name the wrapper scripts of
// examples/tools by paths relative to examples/hello, where the user starts vorn.  Each
// file must be exactly what the project writer makes of these settings; with
// VORN_WRITE_EXAMPLES=1 in the environment the test writes them instead.

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ide/project/project_file.h"
#include "tests/ide/toolrun/toolrun_fixture.h"

namespace ide::toolruntest {
namespace {

// One row holds the settings of one project file, and Image turns them into the bytes the file
// must have. The members are written in the order given here, so a row has to list them in the
// order the project list keeps.
struct ExampleProject {
    const char* file;
    const char* assembler;
    const char* assemblerOptions;
    const char* linker;
    const char* debugger;
    const char* debuggerOptions;
    const char* primaryFile;
    std::vector<std::string> members;  // in list order
};

const ExampleProject Examples[] = {
    {"hello.prd",
     "../tools/nasm-elf64",
     "-g -F dwarf",
     "../tools/ld-elf64",
     "/usr/bin/gdb",
     "-q --args",
     "hello.asm",
     {"hello.asm", "print.asm"}},
    {"hellodos.prd", "../tools/nasm-com", "", "", "", "", "hellodos.asm", {"hellodos.asm"}},
};

std::vector<std::uint8_t> Image(const ExampleProject& e) {
    ConfigRecord config;
    // The defaults come first and the tool settings overwrite their part. What a row does not
    // name, such as the tab size, keeps its default, while an empty string in a row replaces
    // whatever the default was.
    ApplyDefaults(config);
    config.assembler.path = e.assembler;
    config.assembler.options = e.assemblerOptions;
    config.linker.path = e.linker;
    config.debugger.path = e.debugger;
    config.debugger.options = e.debuggerOptions;
    ProjectHeaderFields fields;
    // The counts must match the records appended after the header: first one for the open window,
    // then one for each member. For hello.prd that makes three records, hello.asm, hello.asm and
    // print.asm.
    fields.windowCount = 1;
    fields.memberCount = static_cast<std::uint16_t>(e.members.size());
    fields.primaryFile = e.primaryFile;
    const ProjectHeaderImage header = BuildProjectHeader(config, fields);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    std::vector<std::string> records = {e.primaryFile};  // the open window
    records.insert(records.end(), e.members.begin(), e.members.end());
    for (const std::string& name : records) {
        const auto record = BuildProjectRecord(name);
        bytes.insert(bytes.end(), record->begin(), record->end());
    }
    return bytes;
}

TEST(ExampleProjects, AreWhatTheProjectWriterMakesOfTheirSettings) {
    const char* write = std::getenv("VORN_WRITE_EXAMPLES");
    for (const ExampleProject& e : Examples) {
        SCOPED_TRACE(e.file);
        const std::string path = std::string(VORN_SOURCE_DIR) + "/examples/hello/" + e.file;
        const std::vector<std::uint8_t> want = Image(e);
        // Writing comes before reading, so a run that writes the files also checks what reached
        // the disk. The temporary stream is destroyed at the end of the statement, which closes
        // the file before it is opened again below.
        if (write != nullptr && std::string(write) == "1") {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(want.data()),
                       static_cast<std::streamsize>(want.size()));
        }
        // A file that cannot be opened yields no bytes and so fails the comparison like any other
        // difference.
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> have{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        // Comparing inside EXPECT_TRUE keeps the failure text to the path and the hint, without a
        // dump of both byte vectors.
        EXPECT_TRUE(have == want) << path << " differs; VORN_WRITE_EXAMPLES=1 writes it anew";
    }
}

// What loading an example project leaves: the tools set, the members in order, the
// primary file's window open.
class ExampleLoadTest : public ToolRunTest, public ProjectHost {
  protected:
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    void CloseAllEditors() override {}
    std::vector<std::string> EditorTitles() override { return {}; }
    void OpenEditor(std::string_view fileName) override { opened.emplace_back(fileName); }
    void PrimaryFileChanged() override {}
    // These collect what LoadProject reports and opens through the host, in the order of the
    // calls.
    std::vector<std::string> errors, opened;
};

TEST_F(ExampleLoadTest, LoadingAnExampleSetsItsToolsMembersAndPrimaryFile) {
    const std::string path = std::string(VORN_SOURCE_DIR) + "/examples/hello/hello.prd";
    ASSERT_TRUE(LoadProject(path, *this));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Config.assembler.path, "../tools/nasm-elf64");
    EXPECT_EQ(Config.assembler.options, "-g -F dwarf");
    EXPECT_EQ(Config.linker.path, "../tools/ld-elf64");
    EXPECT_EQ(Config.debugger.path, "/usr/bin/gdb");
    EXPECT_EQ(Config.editor.tabSize.Get(), 8);
    EXPECT_EQ(PrimaryFile, "hello.asm");
    EXPECT_EQ(
        std::vector<std::string>(ProjectMembers.Names().begin(), ProjectMembers.Names().end()),
        (std::vector<std::string>{"hello.asm", "print.asm"}));
    // Only the window record leads to an open editor. print.asm is a member and stays closed, and
    // hello.asm is opened once although it is in the file twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"hello.asm"}));
}

}  // namespace
}  // namespace ide::toolruntest
