#include "common/paths.h"

#include <sys/stat.h>

namespace common {

namespace {

// The path split at its last "/" and at the last dot of its last element; the extension
// keeps the dot.  The dots that start the element start no extension: ".vornrc", "." and
// ".." are names.
struct PartViews {
    std::string_view directory;
    std::string_view name;
    std::string_view extension;
};

PartViews SplitViews(std::string_view path) {
    const std::size_t slash = path.rfind(PathSeparator);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view directory = path.substr(0, start);
    const std::string_view last = path.substr(start);
    const std::size_t first = last.find_first_not_of('.');
    const std::size_t dot = last.rfind('.');
    if (first == std::string_view::npos || dot == std::string_view::npos || dot < first)
        return {directory, last, {}};
    return {directory, last.substr(0, dot), last.substr(dot)};
}

std::string_view ExtWithoutDot(std::string_view extension) {
    if (extension.size() <= 1) return extension;  // "" stays "", a lone "." stays "."
    return extension.substr(1);
}

}  // namespace

PathParts SplitPath(std::string_view path) {
    const PartViews parts = SplitViews(path);
    return {std::string(parts.directory), std::string(parts.name), std::string(parts.extension)};
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    const PartViews parts = SplitViews(path);
    std::string result(parts.directory);
    result.append(parts.name);
    result.append(extension);
    return result;
}

std::string NameOf(std::string_view path) {
    return std::string(SplitViews(path).name);
}

std::string ExtOf(std::string_view path) {
    return std::string(ExtWithoutDot(SplitViews(path).extension));
}

std::string FileNameOf(std::string_view path) {
    const PartViews parts = SplitViews(path);
    std::string result(parts.name);
    // A lone dot adds nothing: "notes." is "notes".
    if (parts.extension == ".") return result;
    std::string_view ext = ExtWithoutDot(parts.extension);
    if (ext.empty()) return result;
    result += '.';
    result.append(ext);
    return result;
}

void AddBackslash(std::string& path) {
    if (path.empty() || path.back() != PathSeparator) path += PathSeparator;
}

bool FileExists(std::string_view name, EmptyName emptyName) {
    if (name.empty()) return emptyName == EmptyName::Exists;
    if (name.find_first_of("?*") != std::string_view::npos) return false;
    struct stat info;
    if (stat(std::string(name).c_str(), &info) != 0) return false;
    return !S_ISDIR(info.st_mode);
}

bool DirExists(std::string_view path) {
    std::string probe(path);
    AddBackslash(probe);
    probe += '.';
    struct stat info;
    return stat(probe.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SelectDrive(char) {
    return false;
}

}  // namespace common
