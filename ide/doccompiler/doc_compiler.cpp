#include "ide/doccompiler/doc_compiler.h"

#include <cstring>

#include "common/paths.h"
#include "tui/message_box.h"
#include "tui/static_text.h"

namespace ide::doccompiler {

namespace {

constexpr std::size_t PageTitleLimit = 45;

// The engine reports the first faulty line in its result; the IDE shows neither
// progress nor each faulty line.
class SilentReporter : public formatter::FormatterReporter {};

}  // namespace

formatter::FormatterOptions IdeFormatterOptions(const FormatterSetup& setup) {
    formatter::FormatterOptions options;
    options.linesPerPage = static_cast<std::int16_t>(setup.linesPerPage.Get() & 0xFFFF);
    options.contentsWidth = static_cast<std::uint8_t>(setup.contentsWidth.Get() & 0xFF);
    options.leadingSpaces = static_cast<std::uint8_t>(setup.leadingSpaces.Get() & 0xFF);
    options.indentCount = static_cast<std::uint8_t>(setup.indentCount.Get() & 0xFF);
    options.indexColumns = static_cast<std::uint8_t>(setup.indexColumns.Get() & 0xFF);
    options.pageTitle = std::string(setup.pageTitle.View().substr(0, PageTitleLimit));
    options.optimizeForPrinting = setup.optimizeForPrinting.Get() == 1;
    options.contentsMarker = formatter::IdeContentsMarker;
    return options;
}

std::string OutputName(std::string_view sourceName, std::string_view outfileExt) {
    return common::WithExtension(sourceName, "." + std::string(outfileExt));
}

std::string CompiledText(std::string_view sourceName) {
    return tui::CentreMark + std::string(sourceName) + " compiled successfully.";
}

std::string FaultyLineText(std::int64_t line) {
    return tui::CentreMark + std::string("Error in line #") + std::to_string(line);
}

std::string FileErrorText(const formatter::FileError& error) {
    constexpr std::string_view Operations[] = {"opening", "creating", "reading",
                                               "writing", "closing",  "deleting"};
    bool operation = false;
    for (std::string_view o : Operations)
        operation = operation || error.action == o;
    // "Error writing file doc/manual.DOC" and the system's reason, or why the file
    // cannot take part.
    std::string text =
        tui::CentreMark + (operation ? "Error " + error.action + " file " + error.fileName
                                     : "Cannot format with " + error.fileName);
    text += tui::LineBreak;
    text += tui::CentreMark;
    text += operation ? std::string(std::strerror(error.code)) : error.action;
    return text;
}

CompileReport CompileDocument(editor::EditorWindow* window, const FormatterSetup& setup) {
    CompileReport report;
    bool saved = false;
    if (window != nullptr && window->fileEditor != nullptr) {
        saved = window->fileEditor->Save();
        report.sourceName = window->fileEditor->fileName;
    }
    report.outputName = OutputName(report.sourceName, setup.outfileExt.View());
    if (!saved || !common::FileExists(report.sourceName)) return report;

    SilentReporter reporter;
    const formatter::FormatResult result = formatter::FormatDocument(
        report.sourceName, report.outputName, IdeFormatterOptions(setup), reporter);
    if (!result.Ok()) {
        // The engine leaves an existing output as it was; the intermediate file it made
        // goes too (a file of that name it did not make, or another run's, stays). Where
        // that fails, the run's own error is the one to show.
        formatter::RemoveTempFile(result.tempFile);
        report.outcome = CompileOutcome::FileError;
        report.message = FileErrorText(result.error);
        tui::MessageBox(report.message, tui::mf::Error | tui::mf::OKButton);
        return report;
    }
    if (result.firstErrorLine > 0) {
        report.outcome = CompileOutcome::FaultyLine;
        report.message = FaultyLineText(result.firstErrorLine);
    } else {
        report.outcome = CompileOutcome::Compiled;
        report.message = CompiledText(report.sourceName);
    }
    tui::MessageBox(report.message, tui::mf::Information | tui::mf::OKButton);
    return report;
}

}  // namespace ide::doccompiler
