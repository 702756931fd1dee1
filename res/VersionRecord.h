#pragma once

// The program's version record: the one place its version is written. The
// build reads kFileVersionString from this file for the project version.

#include <cstdint>
#include <string_view>

namespace res {

struct VersionNumber {
    std::uint16_t major, minor, build, revision;
};

struct VersionString {
    std::string_view key;
    std::string_view value;
};

inline constexpr VersionNumber kFileVersion{1, 0, 0, 0};
inline constexpr VersionNumber kProductVersion{0, 0, 0, 0};
inline constexpr std::uint32_t kFileFlagsMask = 0x3F;
inline constexpr std::uint32_t kFileFlags = 0;
inline constexpr std::uint32_t kFileOs = 0x4;    // 32-bit Windows
inline constexpr std::uint32_t kFileType = 0x1;  // application
inline constexpr std::uint32_t kFileSubtype = 0;

inline constexpr std::string_view kFileVersionString = "1.0";

// String block "040904b0": U.S. English, Unicode code page; keys in order.
inline constexpr std::string_view kStringBlock = "040904b0";
inline constexpr VersionString kStrings[] = {
    {"Comments", "Written to help people communicate with ease..."},
    {"FileDescription", "Lurovan"},
    {"FileVersion", kFileVersionString},
    {"InternalName", "Lurovan"},
    {"OriginalFilename", "Lurovan.exe"},
    {"PrivateBuild", ""},
    {"ProductName", "Lurovan"},
    {"ProductVersion", "1.0"},
    {"SpecialBuild", ""},
};
inline constexpr std::uint16_t kTranslationLanguage = 0x0409;
inline constexpr std::uint16_t kTranslationCodePage = 0x04B0;

}  // namespace res
