#include "results/results_file_name.h"

std::string ResultsFilePath(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
    if (!fileName.empty() && fileName.back() == '.') return name + "kvr";
    // A leading dot starts a hidden file's name, not an extension.
    const std::size_t dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < fileName.size();
    return hasExtension ? name : name + ".kvr";
}
