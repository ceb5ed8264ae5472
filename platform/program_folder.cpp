#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string FolderOfExecutable(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    return slash == std::string::npos ? std::string() : executablePath.substr(0, slash);
}

std::string ApplicationNameOf(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

namespace {
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    const std::string& folder = FolderOverride();
    return folder.empty() ? FolderOfExecutable(ExecutablePath()) : folder;
}

void SetProgramFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string ProgramFilePath(const std::string& fileName) {
    return ProgramFolder() + "/" + fileName;
}

std::string ApplicationName() { return ApplicationNameOf(ExecutablePath()); }

}  // namespace platform
