// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a Windows program, waits for it, writes its exit status to a file and ends with the
// same status: the status stays known where Wine's process is killed while it ends (see
// wine_run() in wine.sh).
//   wine_run.exe [--typed] STATUS_FILE PROGRAM ARGS...
// --typed: the program started as Windows starts a windowed one typed in a console, which Wine
// does not: without that console and without its handles (the files and pipes of a
// redirection are handed on, as cmd hands them on).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::wstring quoted(const wchar_t *arg) {
    std::wstring text(arg);
    if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return text;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const bool typed = argc > 1 && std::wcscmp(argv[1], L"--typed") == 0;
    if (typed) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fputs("usage: wine_run.exe [--typed] STATUS_FILE PROGRAM ARGS...\n", stderr);
        return 2;
    }
    std::wstring commandLine = quoted(argv[2]);
    for (int i = 3; i < argc; ++i)
        commandLine += L" " + quoted(argv[i]);
    // The program gets this one's standard handles, as a script or QProcess hands them on: a
    // windowed program then writes what it says there instead of showing a message box.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    DWORD flags = 0;
    if (typed) {
        // Wine hands a detached program no handles unless they are given.
        for (HANDLE *handle : {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError}) {
            DWORD mode = 0;
            if (GetConsoleMode(*handle, &mode))
                *handle = nullptr;
        }
        flags = DETACHED_PROCESS;
    }
    PROCESS_INFORMATION process{};
    // On a busy machine Wine now and then fails a start with ERROR_INTERNAL_ERROR: the new
    // process never ran, so it is started again.
    DWORD error = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                           nullptr, &startup, &process)) {
            error = 0;
            break;
        }
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR)
            break;
        Sleep(500);
    }
    if (error != 0) {
        std::fprintf(stderr, "wine_run.exe: cannot start %ls (error %lu)\n", argv[2], error);
        return 127;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    if (FILE *file = _wfopen(argv[1], L"w")) {
        std::fprintf(file, "%lu\n", status);
        std::fclose(file);
    }
    return static_cast<int>(status);
}
