#pragma once
// The small files the program keeps for itself in the ini folder, in code page 932 with CR LF:
// the main window's grid height ("Mfs.ini"), the settings file read last ("Tkf.ini"), the write
// window's authors ("Use.ini") and the folders chosen last for writing ("jFo.ini") and for
// external commands ("Fol.ini"). The window positions ("RuV.ini") are in form_pos.h. A load or
// save gives the reason of a file error; telling the user is the window's part.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textfile.h"

namespace pelko {

struct ProgramState;

inline constexpr std::string_view kIniFolder = "ini";
inline constexpr std::string_view kFormPosIni = "RuV.ini";
inline constexpr std::string_view kGridHeightIni = "Mfs.ini";
inline constexpr std::string_view kLastJwfIni = "Tkf.ini";
inline constexpr std::string_view kAuthorsIni = "Use.ini";
inline constexpr std::string_view kWriteFolderIni = "jFo.ini";
inline constexpr std::string_view kCommandFolderIni = "Fol.ini";

// IniDir, which the main window sets as it loads; a window opened before that (alone, by a
// test) takes "ini" in the program folder.
std::filesystem::path iniDir(const ProgramState& st);
std::filesystem::path iniPath(const ProgramState& st, std::string_view name);

// What a small file gave: ok with the value, which stays empty where the file is missing or
// holds nothing usable; otherwise the reason it could not be read.
template <class T>
struct IniRead {
    bool ok = true;
    std::string error;
    T value{};
};

// The number of the first line of "Mfs.ini"; none for a missing or empty file or a number
// beyond 32 bits (a damaged file). Only a missing file is passed over: a name that cannot even
// be looked at is read, so that the error names the reason.
IniRead<std::optional<int>> GridHeightLoad(const ProgramState& st);
platform::text::WriteResult GridHeightSave(const ProgramState& st, int height);

// The first line of "Tkf.ini", "" when there is none; a file that is not found to be there
// (its folder not searchable included) is no error.
IniRead<std::string> LastJwfLoad(const ProgramState& st);
// Only the open dialog reads the path back, as its start: a character the file cannot hold and
// a line break become "?" rather than failing the save.
platform::text::WriteResult LastJwfSave(const ProgramState& st, const std::string& jwfPath);

// The names of "Use.ini", none when it is not there. A line that is not valid code page 932 is
// left out: it could be neither chosen nor written back, and would block every update.
IniRead<std::vector<std::string>> AuthorsLoad(const ProgramState& st);
// Puts the author last, once: the other names keep their order. A list that cannot be read is
// not replaced. The list is read and written under the ini folder's lock, so that two instances
// adding authors at the same moment keep both.
platform::text::WriteResult AuthorsPutLast(const ProgramState& st, const std::string& author);

// The folder kept in the one-line file (kWriteFolderIni or kCommandFolderIni); "" where the
// file is missing, empty or unreadable, and the folder dialog starts in the program folder.
std::string KeptFolderLoad(const ProgramState& st, std::string_view file);
platform::text::WriteResult KeptFolderSave(const ProgramState& st, std::string_view file, const std::string& folder);

}  // namespace pelko
