/*
 * Loads, saves, lists, renames, copies, deletes and shares the user's files by folder and name.
 * FileSystemMode picks the source: persistent storage, or the built-in resources, where changes
 * are refused. The public operations first check the given names, then build a path on
 * GetBasePath, then do the work; failures mostly go to both the log and an alert, and the callback
 * runs only after success. Writing goes through WriteReplacing, and the copying operations share
 * Copy, which expects names that are already checked.
 */
#include "data/SaveSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "core/RCLogger.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Share.h"
#include "engine/platform/Storage.h"
#include "engine/render/Texture2D.h"
#include "ui/projects/AlertPopup.h"

namespace Corvane::Designer {

namespace fs = std::filesystem;

namespace {
constexpr auto kCategory = RCLogger::LogCategory::FileSystem;

void Log(const std::string& msg) {
    RCLogger::Log(msg, kCategory);
}
void LogWarning(const std::string& msg) {
    RCLogger::LogWarning(msg, kCategory);
}
void LogError(const std::string& msg) {
    RCLogger::LogError(msg, kCategory);
}
// Kept apart from logging because some callers put the full line with folder and file in the
// alert, while Fail shows only the bare reason.
void ShowError(const std::string& text) {
    AlertPopup::ShowAlert("error", "Error", text, true, "Cancel");
}

// Refused names are echoed back to the user and the log; their control characters are not.
std::string Printable(const std::string& s) {
    std::string out = s;
    // The cast matters where char is signed: bytes from 0x80 up would be negative, count as below
    // 0x20 and turn accented letters into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string InvalidNameText(const std::string& name) {
    return "\"" + Printable(name) +
           "\" cannot be used as a name. Names must not be empty or contain /, \\, .. or "
           "control characters.";
}

const std::string kReadOnlyText = "The built-in resources are read-only.";

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// Logs "<prefix><folder>/<file> <text>" as an error and shows the text in the alert.
void Fail(const char* prefix, const std::string& subFolderName, const std::string& fileName,
          const std::string& text) {
    LogError(prefix + Printable(subFolderName) + "/" + Printable(fileName) + " " + text);
    ShowError(text);
}

// Checks every user-given name of an operation before anything on disk is touched. The folder
// may be empty (the base folder).
bool NamesAllowed(const char* errorPrefix, const std::string& subFolderName,
                  const std::string& fileName, std::initializer_list<std::string> others = {}) {
    // Points to the first refused name, in the order folder, file, others, so that one alert names
    // one culprit.
    const std::string* bad = nullptr;
    if (!subFolderName.empty() && !SaveSystem::IsValidName(subFolderName)) bad = &subFolderName;
    if (!bad && !SaveSystem::IsValidName(fileName)) bad = &fileName;
    for (const std::string& o : others)
        if (!bad && !SaveSystem::IsValidName(o)) bad = &o;
    if (!bad) return true;
    Fail(errorPrefix, subFolderName, fileName, InvalidNameText(*bad));
    return false;
}

// Resource paths have no leading slash, so an empty folder must give the bare file name.
std::string ResourcePath(const std::string& subFolderName, const std::string& fileName) {
    return subFolderName.empty() ? fileName : subFolderName + "/" + fileName;
}

// Follows symbolic links, so a link to a regular file counts; a folder or any error gives false.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Looks at the entry itself without following links, so folders and dangling links count as taken.
// So does a path whose status cannot be read: only a clear "not found" makes a name free.
bool PathTaken(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Reads the whole file into `out`; the failure's text, or nullopt on success.
std::optional<std::string> ReadAll(const std::string& path, std::string& out) {
    // O_CLOEXEC keeps the descriptor from leaking into a program started meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoText(errno);
    out.clear();
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before it read anything; this is no failure, so try
            // again.
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            int err = errno;
            ::close(fd);
            return ErrnoText(err);
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return std::nullopt;
}

// Writes `name` in `dir` whole or not at all (see AtomicFile); private storage stays private.
// With `keepExisting` an existing target is an error and stays untouched. The failure's text, or
// nullopt on success.
std::optional<std::string> WriteReplacing(const std::string& dir, const std::string& name,
                                          std::span<const std::uint8_t> bytes, bool keepExisting) {
    engine::AtomicFile::Options options;
    options.keepExisting = keepExisting;
    options.ownerOnly = true;
    return engine::AtomicFile::Write(
        dir + name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        options);
}

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

// Works on bytes. Path separators and ".." are refused so that a name stays inside its folder;
// spaces and non-ASCII letters are allowed.
bool SaveSystem::IsValidName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Also refuses an embedded zero byte, at which c_str() would otherwise cut the path short
        // when it reaches the system calls.
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
        // U+0080..U+009F, the second block of control characters, in UTF-8.
        if (c == 0xC2 && i + 1 < name.size()) {
            unsigned char next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return false;
        }
    }
    return true;
}

// The result ends in "/" because callers append the file name directly. A refused folder gives "",
// to which a file name must not be added: the path would then be relative to the working
// directory. The other methods therefore check the folder before they call this.
std::string SaveSystem::GetBasePath(const std::string& subFolder) const {
    if (!subFolder.empty() && !IsValidName(subFolder)) {
        Fail("Error opening ", subFolder, "", InvalidNameText(subFolder));
        return "";
    }
    if (!FileSystemMode()) {
        std::string path = engine::Resources::root() + "/";
        return subFolder.empty() ? path : path + subFolder + "/";
    }
    std::string path = engine::Storage::PersistentDataPath() + "/";
    if (subFolder.empty()) return path;
    path += subFolder + "/";
    std::error_code ec;
    // Creates the folder on first use, even for a mere lookup. An error is not reported here; it
    // shows up when the caller opens or writes a file in the folder.
    fs::create_directories(path, ec);
    return path;
}

// Gives nullopt on failure but an empty string for an empty file, and the callback is skipped in
// both cases. The extension is added only on disk; resources are looked up by the plain name. A
// missing resource raises no alert here, a missing file does.
std::optional<std::string> SaveSystem::LoadFileItem(const std::string& fileName,
                                                    const std::string& subFolderName,
                                                    const TextCallback& callback,
                                                    const std::string& ext) const {
    if (!NamesAllowed("Error loading ", subFolderName, fileName)) return std::nullopt;
    std::optional<std::string> text;
    if (!FileSystemMode()) {
        text = engine::Resources::LoadText(ResourcePath(subFolderName, fileName));
    } else {
        std::string content;
        if (auto err = ReadAll(GetBasePath(subFolderName) + fileName + ext, content)) {
            std::string line = "Error loading " + subFolderName + "/" + fileName + " " + *err;
            LogError(line);
            ShowError(line);
        } else {
            text = std::move(content);
        }
    }
    if (text && !text->empty() && callback) callback(*text);
    return text;
}

// A refused name is reported and counts as not existing. As in loading, ext is used only for files
// on disk.
bool SaveSystem::Exists(const std::string& fileName, const std::string& subFolderName,
                        const std::string& ext) const {
    if (!NamesAllowed("Error checking ", subFolderName, fileName)) return false;
    std::string path;
    bool found;
    if (!FileSystemMode()) {
        path = ResourcePath(subFolderName, fileName);
        found = engine::Resources::FindFile(path).has_value();
    } else {
        path = GetBasePath(subFolderName) + fileName + ext;
        found = IsFile(path);
    }
    Log("Exists " + path + " : " + (found ? "True" : "False"));
    return found;
}

std::shared_ptr<engine::Texture2D> SaveSystem::LoadTextureItem(const std::string& fileName,
                                                               const std::string& subFolderName,
                                                               const Callback&,
                                                               const std::string& ext, int width,
                                                               int height) const {
    if (!NamesAllowed("Error loading ", subFolderName, fileName)) return nullptr;
    Log("LoadTextureItem " + fileName);
    std::string bytes;
    if (!FileSystemMode()) {
        auto resource = engine::Resources::LoadBytes(ResourcePath(subFolderName, fileName));
        if (!resource) return nullptr;
        bytes = std::move(*resource);
    } else {
        std::string path = GetBasePath(subFolderName) + fileName + ext;
        // A missing texture is an ordinary answer, returned as null without an alert; a file that
        // exists but cannot be read is reported below.
        if (!IsFile(path)) return nullptr;
        if (auto err = ReadAll(path, bytes)) {
            Fail("Error loading ", subFolderName, fileName, *err);
            return nullptr;
        }
    }
    // The texture is returned even when the bytes cannot be decoded: that is only logged as a
    // warning, so a non-null result does not prove that an image was loaded.
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = fileName;
    if (!texture->LoadImage(std::string_view(bytes)))
        LogWarning("Warning loading " + subFolderName + "/" + fileName + ", not a PNG or JPEG");
    return texture;
}

bool SaveSystem::SaveFileItem(const std::string& fileName, const std::string& subFolderName,
                              const std::string& json, const TextCallback& callback) const {
    // An empty string still arrives as a span, of length zero, so it writes an empty file. Only a
    // missing optional is turned down as nothing to save.
    return SaveFileItem(fileName, subFolderName, AsBytes(json), callback);
}

bool SaveSystem::SaveFileItem(const std::string& fileName, const std::string& subFolderName,
                              std::optional<std::span<const std::uint8_t>> bytes,
                              const TextCallback& callback) const {
    if (!NamesAllowed("Error saving ", subFolderName, fileName)) return false;
    if (!bytes) {
        LogWarning("Warning saving " + subFolderName + "/" + fileName +
                   ", nothing to save (empty content)");
        return false;
    }
    if (!FileSystemMode()) {
        Fail("Error saving ", subFolderName, fileName, kReadOnlyText);
        return false;
    }
    // There is no ext parameter: the name goes to disk exactly as given, so callers include the
    // extension themselves.
    std::string base = GetBasePath(subFolderName);
    Log("SaveFileItem " + base + fileName);
    // keepExisting is false, so saving replaces a file of the same name. A failed write leaves the
    // old file whole.
    if (auto err = WriteReplacing(base, fileName, *bytes, false)) {
        std::string line = "Error saving " + subFolderName + "/" + fileName + " " + *err;
        LogError(line);
        ShowError(line);
        return false;
    }
    if (callback) callback(fileName);
    return true;
}

bool SaveSystem::DeleteFileItem(const std::string& fileName, const std::string& subFolderName,
                                const Callback& callback, const std::string& ext) const {
    if (!NamesAllowed("Error deleting ", subFolderName, fileName)) return false;
    Log("DeleteFileItem " + fileName);
    if (!FileSystemMode()) {
        Fail("Error deleting ", subFolderName, fileName, kReadOnlyText);
        return false;
    }
    std::string path = GetBasePath(subFolderName) + fileName + ext;
    // A file that is already gone counts as deleted: the callback runs and the result is true.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("Error deleting ", subFolderName, fileName, ErrnoText(errno));
        return false;
    }
    if (callback) callback();
    return true;
}

bool SaveSystem::RenameFileItem(const std::string& fileName, const std::string& newName,
                                const std::string& subFolderName, const Callback& callback,
                                const std::string& ext) const {
    if (!NamesAllowed("Error renaming ", subFolderName, fileName, {newName})) return false;
    Log("RenameFileItem " + fileName + " " + newName);
    if (!FileSystemMode()) {
        Fail("Error renaming ", subFolderName, fileName, kReadOnlyText);
        return false;
    }
    std::string base = GetBasePath(subFolderName);
    std::string from = base + fileName + ext, to = base + newName + ext;
    // The cases share one error number, so refusals found here and failures of rename itself are
    // reported in the same way.
    int err = 0;
    // rename would replace an existing target without asking, so a taken name is refused first.
    // This includes renaming a file to its present name, which ends in EEXIST.
    if (!IsFile(from))
        err = ENOENT;
    else if (PathTaken(to))
        err = EEXIST;
    else if (::rename(from.c_str(), to.c_str()) != 0)
        err = errno;
    if (err) {
        Fail("Error renaming ", subFolderName, fileName, ErrnoText(err));
        return false;
    }
    if (callback) callback();
    return true;
}

// Shared by the copying methods, which have to check the names beforehand. errorPrefix lets each
// of them keep its own wording in the log.
bool SaveSystem::Copy(const std::string& fileName, const std::string& newName,
                      const std::string& subFolderName, const Callback& callback,
                      const std::string& ext, const char* errorPrefix) const {
    if (!FileSystemMode()) {
        Fail(errorPrefix, subFolderName, fileName, kReadOnlyText);
        return false;
    }
    std::string base = GetBasePath(subFolderName);
    std::string from = base + fileName + ext;
    std::string content;
    std::optional<std::string> err;
    // Checked first because opening a folder for reading can succeed; this way anything but a
    // regular file is reported as not found.
    if (!IsFile(from))
        err = ErrnoText(ENOENT);
    else
        err = ReadAll(from, content);
    // Reading is complete before writing starts, so a read error creates no target. With
    // keepExisting set, a copy never replaces another file, and copying a file onto itself fails.
    if (!err) err = WriteReplacing(base, newName + ext, AsBytes(content), true);
    if (err) {
        Fail(errorPrefix, subFolderName, fileName, *err);
        return false;
    }
    if (callback) callback();
    return true;
}

bool SaveSystem::CopyFileItem(const std::string& fileName, const std::string& newName,
                              const std::string& subFolderName, const Callback& callback,
                              const std::string& ext) const {
    if (!NamesAllowed("Error copying ", subFolderName, fileName, {newName})) return false;
    Log("CopyFileItem " + fileName + " " + newName);
    return Copy(fileName, newName, subFolderName, callback, ext, "Error copying ");
}

// Returns newName whether or not the copy was made. Failure shows only in the alert, the log and
// the callback that does not run.
std::string SaveSystem::directDuplicate(const std::string& fileName, const std::string& newName,
                                        const std::string& subFolderName, const Callback& callback,
                                        const std::string& ext) const {
    if (NamesAllowed("Error renaming ", subFolderName, fileName, {newName}))
        Copy(fileName, newName, subFolderName, callback, ext, "Error renaming ");
    return newName;
}

// Builds the new name by joining: "plan" with "_copy" gives "plan_copy", with ext after it. A
// taken name is an error here, while the overload below looks for a free one.
bool SaveSystem::duplicatFile(const std::string& fileName, const std::string& postFix,
                              const std::string& subFolderName, const Callback& callback,
                              const std::string& ext) const {
    // The joined name is what reaches the disk: "a." + ".b" must be refused too.
    if (!NamesAllowed("Error renaming ", subFolderName, fileName, {postFix, fileName + postFix}))
        return false;
    Log("duplicatFile " + fileName + " with " + postFix);
    return Copy(fileName, fileName + postFix, subFolderName, callback, ext, "Error renaming ");
}

bool SaveSystem::duplicatFile(const std::string& fileName, std::string* name,
                              const std::string& subFolderName, const Callback& callback,
                              const std::string& ext) const {
    // Cleared at once so that the caller finds an empty name after every kind of failure.
    if (name) name->clear();
    if (!NamesAllowed("Error renaming ", subFolderName, fileName)) return false;
    // Counting upwards only replaces or adds digits, so a name that passed the check stays valid
    // and needs no second one. If plan1 and plan2 exist, a copy of "plan" becomes "plan3".
    std::string candidate = IncrementFileName(fileName);
    if (FileSystemMode()) {
        std::string base = GetBasePath(subFolderName);
        while (PathTaken(base + candidate + ext)) candidate = IncrementFileName(candidate);
    }
    // Copy gets no callback because the caller's must not run before *name is set. Should the free
    // name be taken in the meantime, Copy fails instead of overwriting.
    if (!Copy(fileName, candidate, subFolderName, nullptr, ext, "Error renaming ")) return false;
    if (name) *name = candidate;
    if (callback) callback();
    return true;
}

// Looks at the last character alone: "plan" gives "plan1", "plan1" gives "plan2" and "plan9" gives
// "plan10". An empty name gives "1".
std::string SaveSystem::IncrementFileName(const std::string& fileName) {
    if (fileName.empty()) return "1";
    char last = fileName.back();
    if (last >= '0' && last <= '9')
        return fileName.substr(0, fileName.size() - 1) + std::to_string(last - '0' + 1);
    return fileName + "1";
}

bool SaveSystem::ShareThisFile(const std::string& fileName, const std::string& subFolderName,
                               const Callback& callback, const std::string& ext) const {
    if (!NamesAllowed("Error renaming ", subFolderName, fileName)) return false;
    std::string path = GetBasePath(subFolderName) + fileName + ext;
    // Tested before availability, so a missing file is reported as such even on a device without
    // sharing.
    if (!IsFile(path)) {
        Fail("Error renaming ", subFolderName, fileName, ErrnoText(ENOENT));
        return false;
    }
    if (!engine::Share::IsAvailable()) {
        // Logged as an error, but shown as a plain notice rather than through Fail, since nothing
        // is wrong with the file.
        LogError("Error renaming " + subFolderName + "/" + fileName + " sharing is not available");
        AlertPopup::ShowAlert("share", "Share", "Sharing is not available on this device.");
        return false;
    }
    if (!engine::Share::ShareFile(path, shareSubject, shareLink)) {
        Fail("Error renaming ", subFolderName, fileName, "The file could not be shared.");
        return false;
    }
    if (callback) callback();
    return true;
}

// Unlike in the other methods, ext is a shell pattern matched against the whole file name, such as
// "*.json", and not a suffix to append. It applies only on disk; resources are listed unfiltered.
SaveSystem::FileList SaveSystem::ListFileItems(const std::string& subFolderName,
                                               const ListCallback& callback,
                                               const std::string& ext) const {
    FileList files;
    // GetBasePath would report the bad name too, but it returns "" and the listing would go on
    // from there.
    if (!subFolderName.empty() && !IsValidName(subFolderName)) {
        Fail("Error listing ", subFolderName, "", InvalidNameText(subFolderName));
        return files;
    }
    std::string base = GetBasePath(subFolderName);
    if (!FileSystemMode()) {
        files.list = engine::Resources::List(subFolderName);
    } else {
        std::error_code ec;
        // Either error code ends the loop, so an unreadable folder gives an empty list, and a
        // failure midway gives the names found so far. The order is whatever the file system
        // returns.
        for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            // A separate code, so that one entry with an unreadable type is skipped without ending
            // the loop.
            std::error_code typeEc;
            if (!it->is_regular_file(typeEc)) continue;
            std::string name = it->path().filename().string();
            if (::fnmatch(ext.c_str(), name.c_str(), 0) == 0) files.list.push_back(name);
        }
    }
    Log("ListFileItems " + base + ":" + std::to_string(files.list.size()));
    // Runs for an empty list too, but not when the folder name was refused.
    if (callback) callback(files);
    return files;
}

}  // namespace Corvane::Designer
