// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program file's resources as Windows reads them: the script is compiled with windres and
// the compiled .res is taken apart here, so what is checked is what the compiler produced. Built
// for Windows, the same checks read them out of the linked Tessane.exe through the system's
// resource functions instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t word(const Bytes &b, std::size_t at) {
    if (at + 2 > b.size())
        throw std::out_of_range("word past the end");
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

std::uint32_t dword(const Bytes &b, std::size_t at) {
    return std::uint32_t(word(b, at)) | std::uint32_t(word(b, at + 2)) << 16;
}

std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t(3);
}

// A NUL-terminated UTF-16 string (ASCII content only here); returns the offset past it.
std::size_t readWide(const Bytes &b, std::size_t at, std::string &out) {
    out.clear();
    for (std::uint16_t c; (c = word(b, at)) != 0; at += 2)
        out += c < 0x80 ? char(c) : '?';
    return at + 2;
}

struct Resource {
    std::uint16_t type = 0; // numeric types only: RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16,
                            // RT_MANIFEST 24
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    Bytes data;
};

#ifndef _WIN32
// A resource type or name: 0xFFFF then a number, or a string (not used by this program, read
// past and left 0). Returns the offset past it.
std::size_t readOrdinal(const Bytes &b, std::size_t at, std::uint16_t &number) {
    if (word(b, at) == 0xFFFF) {
        number = word(b, at + 2);
        return at + 4;
    }
    std::string ignored;
    return readWide(b, at, ignored);
}

std::vector<Resource> readRes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Resource> out;
    for (std::size_t at = 0; at < b.size();) {
        const std::uint32_t dataSize = dword(b, at);
        const std::uint32_t headerSize = dword(b, at + 4);
        Resource r;
        std::size_t p = at + 8;
        p = readOrdinal(b, p, r.type);
        p = align4(readOrdinal(b, p, r.id));
        r.language = word(b, p + 6);
        const std::size_t dataAt = at + headerSize;
        r.data.assign(b.begin() + dataAt, b.begin() + dataAt + dataSize);
        if (dataSize > 0)
            out.push_back(std::move(r));
        at = align4(dataAt + dataSize);
    }
    return out;
}
#endif

#ifdef _WIN32
using Found = std::vector<std::pair<std::uint16_t, std::uint16_t>>; // id, language

BOOL CALLBACK eachLanguage(HMODULE, LPCWSTR, LPCWSTR name, WORD language, LONG_PTR found) {
    reinterpret_cast<Found *>(found)->emplace_back(std::uint16_t(reinterpret_cast<ULONG_PTR>(name)),
                                                   language);
    return TRUE;
}

BOOL CALLBACK eachName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    if (IS_INTRESOURCE(name))
        EnumResourceLanguagesW(module, type, name, eachLanguage, found);
    return TRUE;
}

// Every numbered icon, icon group, version and manifest resource of the program, in each
// language, as LoadLibraryEx, FindResourceEx and LoadResource give them to any program reading
// them.
std::vector<Resource> readLinked(const char *path) {
    std::vector<Resource> out;
    const HMODULE module =
        LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return out;
    for (const std::uint16_t type : {3, 14, 16, 24}) {
        Found found;
        EnumResourceNamesW(module, MAKEINTRESOURCEW(type), eachName,
                           reinterpret_cast<LONG_PTR>(&found));
        for (const auto &[id, language] : found) {
            const HRSRC info =
                FindResourceExW(module, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), language);
            const auto *data =
                static_cast<const std::uint8_t *>(LockResource(LoadResource(module, info)));
            Resource r;
            r.type = type;
            r.id = id;
            r.language = language;
            r.data.assign(data, data + SizeofResource(module, info));
            out.push_back(std::move(r));
        }
    }
    FreeLibrary(module);
    return out;
}
#endif

const Resource *find(const std::vector<Resource> &all, std::uint16_t type, std::uint16_t id) {
    for (const auto &r : all)
        if (r.type == type && r.id == id)
            return &r;
    return nullptr;
}

// One node of a version record: key, value and children, as laid out in VS_VERSIONINFO.
struct Block {
    std::string key;
    std::uint16_t type = 0; // 1 text, 0 binary
    Bytes value;
    std::vector<Block> children;

    std::string text() const {
        std::string s;
        for (std::size_t i = 0; i + 1 < value.size() && (value[i] | value[i + 1]); i += 2)
            s += char(value[i]);
        return s;
    }
};

Block readBlock(const Bytes &b, std::size_t at) {
    Block block;
    const std::size_t end = at + word(b, at);
    const std::uint16_t valueLength = word(b, at + 2);
    block.type = word(b, at + 4);
    std::size_t p = align4(readWide(b, at + 6, block.key));
    const std::size_t valueBytes = block.type == 1 ? valueLength * 2u : valueLength;
    block.value.assign(b.begin() + p, b.begin() + p + valueBytes);
    for (p = align4(p + valueBytes); p < end; p = align4(p + word(b, p)))
        block.children.push_back(readBlock(b, p));
    return block;
}

class CompiledResources : public testing::Test {
protected:
#ifdef _WIN32
    void SetUp() override {
        all = readLinked(TESSANE_EXE_FILE);
    }
#else
    void SetUp() override {
        all = readRes(TESSANE_RES_FILE);
    }
#endif
    std::vector<Resource> all;
};

TEST_F(CompiledResources, VersionRecordFixedPart) {
    const Resource *version = find(all, 16, 1);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->language, 0x0411); // Japanese
    const Block root = readBlock(version->data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), 52u);
    const auto field = [&](int i) { return dword(root.value, 4 * i); };
    EXPECT_EQ(field(0), 0xFEEF04BDu);
    const std::uint32_t ms = TESSANE_VERSION_MAJOR << 16 | TESSANE_VERSION_MINOR;
    const std::uint32_t ls = TESSANE_VERSION_PATCH << 16 | TESSANE_VERSION_TWEAK;
    EXPECT_EQ(field(2), ms); // file version
    EXPECT_EQ(field(3), ls);
    EXPECT_EQ(field(4), ms); // product version
    EXPECT_EQ(field(5), ls);
    EXPECT_EQ(field(7), 0u);   // no flags
    EXPECT_EQ(field(8), 0x4u); // 32-bit Windows
    EXPECT_EQ(field(9), 0x1u); // an application
    EXPECT_EQ(field(11), 0u);  // no date
    EXPECT_EQ(field(12), 0u);
}

TEST_F(CompiledResources, VersionRecordStringsAndTranslation) {
    const Resource *version = find(all, 16, 1);
    ASSERT_NE(version, nullptr);
    const Block root = readBlock(version->data, 0);
    ASSERT_EQ(root.children.size(), 2u);

    const Block &strings = root.children[0];
    EXPECT_EQ(strings.key, "StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    EXPECT_EQ(strings.children[0].key, "041104B0");
    std::vector<std::pair<std::string, std::string>> values;
    for (const Block &s : strings.children[0].children)
        values.emplace_back(s.key, s.text());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CompanyName", TESSANE_COMPANY},      {"ProductName", "Tessane"},
        {"FileVersion", TESSANE_VERSION_TEXT}, {"ProductVersion", TESSANE_VERSION_TEXT},
        {"InternalName", "Tessane"},           {"OriginalFilename", "Tessane.exe"},
    };
    EXPECT_EQ(values, expected);
    // The strings give the version of the fixed part as the program shows it: major.minor,
    // the minor in at least two digits.
    const std::string minor = std::to_string(TESSANE_VERSION_MINOR);
    EXPECT_EQ(std::string(TESSANE_VERSION_TEXT),
              std::to_string(TESSANE_VERSION_MAJOR) + "." + (minor.size() < 2 ? "0" : "") + minor);

    const Block &vars = root.children[1];
    EXPECT_EQ(vars.key, "VarFileInfo");
    ASSERT_EQ(vars.children.size(), 1u);
    EXPECT_EQ(vars.children[0].key, "Translation");
    ASSERT_EQ(vars.children[0].value.size(), 4u);
    EXPECT_EQ(word(vars.children[0].value, 0), 0x0411); // Japanese
    EXPECT_EQ(word(vars.children[0].value, 2), 1200);   // Unicode
}

TEST_F(CompiledResources, IconGroupHasTheThreeImagesInOrder) {
    const Resource *group = find(all, 14, 1);
    ASSERT_NE(group, nullptr);
    const Bytes &g = group->data;
    EXPECT_EQ(word(g, 2), 1); // icons, not cursors
    ASSERT_EQ(word(g, 4), 3);
    struct Image {
        int size, colours, bits;
    };
    const Image expected[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t e = 6 + 14 * i;
        EXPECT_EQ(g[e], expected[i].size);
        EXPECT_EQ(g[e + 1], expected[i].size);
        EXPECT_EQ(g[e + 2], expected[i].colours);
        EXPECT_EQ(word(g, e + 6), expected[i].bits);
        // The image itself: a bitmap of that size and depth (height counts the mask too).
        const Resource *image = find(all, 3, word(g, e + 12));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(dword(image->data, 0), 40u);
        EXPECT_EQ(dword(image->data, 4), std::uint32_t(expected[i].size));
        EXPECT_EQ(dword(image->data, 8), std::uint32_t(2 * expected[i].size));
        EXPECT_EQ(word(image->data, 14), expected[i].bits);
        // Colours used: 0 stands for the full palette of the depth.
        const std::uint32_t paletteEntries = dword(image->data, 32);
        EXPECT_TRUE(paletteEntries == 0 || paletteEntries == std::uint32_t(expected[i].colours));
    }
}

// The application manifest: one, numbered 1 and language-neutral (where Windows looks for a
// program's own), and saying what Windows should know: runs as the user who starts it, written
// for Windows 10 and 11, aware of each monitor's DPI as Qt makes itself at start.
const std::string windows10 = "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a";

TEST_F(CompiledResources, OneLanguageNeutralManifest) {
    std::vector<const Resource *> manifests;
    for (const auto &r : all)
        if (r.type == 24)
            manifests.push_back(&r);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0]->id, 1);
    EXPECT_EQ(manifests[0]->language, 0);
}

TEST_F(CompiledResources, ManifestSettings) {
    const Resource *manifest = find(all, 24, 1);
    ASSERT_NE(manifest, nullptr);
    const std::string text(manifest->data.begin(), manifest->data.end());
    struct Setting {
        const char *what;
        std::string pattern;
    };
    const Setting settings[] = {
        {"asInvoker", R"(<requestedExecutionLevel\s+level="asInvoker"\s+uiAccess="false"\s*/>)"},
        {"Windows 10 and 11", R"(<supportedOS\s+Id="\{)" + windows10 + R"(\}"\s*/>)"},
        {"per-monitor v2", R"(<dpiAwareness\s[^>]*>\s*PerMonitorV2\s*</dpiAwareness>)"},
        {"per-monitor before v2", R"(<dpiAware\s[^>]*>\s*true/pm\s*</dpiAware>)"},
    };
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    for (const auto &[what, pattern] : settings)
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << what;
}

#ifdef _WIN32
// The same as Windows itself reads it: the activation context made from the program's
// manifest, queried through the system's own functions.
class SystemReadManifest : public testing::Test {
protected:
    void SetUp() override {
        ACTCTXA request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = TESSANE_EXE_FILE;
        request.lpResourceName = MAKEINTRESOURCEA(1);
        context = CreateActCtxA(&request);
        ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    }
    void TearDown() override {
        if (context != INVALID_HANDLE_VALUE)
            ReleaseActCtx(context);
    }
    std::string setting(const wchar_t *space, const wchar_t *name) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, space, name, value, std::size(value), &written))
            return "(none)";
        std::string out;
        for (const wchar_t *c = value; *c; ++c)
            out += char(*c);
        return out;
    }
    HANDLE context = INVALID_HANDLE_VALUE;
};

TEST_F(SystemReadManifest, RunsAsInvoker) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                             sizeof level, &written));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

TEST_F(SystemReadManifest, SupportsWindows10And11Only) {
    // Newer Windows adds a field to each element, so the elements are looked for by their
    // identifier rather than at a fixed stride.
    alignas(8) std::uint8_t buffer[512] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                             buffer, sizeof buffer, &written));
    EXPECT_EQ(reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION *>(buffer)
                  ->ElementCount,
              1u);
    bool found = false;
    for (std::size_t at = 4; at + sizeof(GUID) + 4 <= written && !found; at += 4) {
        GUID id;
        std::memcpy(&id, buffer + at, sizeof id);
        char text[40];
        std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                      id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                      id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        if (text == windows10) {
            found = true;
            std::uint32_t type;
            std::memcpy(&type, buffer + at + sizeof id, sizeof type);
            EXPECT_EQ(type, std::uint32_t(ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS));
        }
    }
    EXPECT_TRUE(found) << windows10;
}

TEST_F(SystemReadManifest, PerMonitorDpiAwareness) {
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              "PerMonitorV2");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              "true/pm");
}
#endif

} // namespace
