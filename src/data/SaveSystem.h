#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Corvane::Designer {

// The one place that touches files: project texts and pictures in the private storage, and the
// read-only built-in resources. Every operation is synchronous, runs its callback (if any) before
// it returns, and reports failures in the log and in the "Error" alert instead of to the caller.
//
// Names are file names without folder. A name that could reach outside its folder or is not a
// usable file name (empty, '/', '\\', "..", control characters) is refused with the alert before
// anything on disk is touched. Files are written to a temporary file beside the target and then
// renamed over it, so a failed write keeps the previous version.
class SaveSystem {
  public:
    enum class Mode : int { FILE_SYSTEM = 0, RESOURCES = 1, ONLINE = 2 };

    struct FileList {
        std::vector<std::string> list;
    };

    using TextCallback = std::function<void(const std::string&)>;
    using Callback = std::function<void()>;
    using ListCallback = std::function<void(const FileList&)>;

    Mode mode;

    // Folder of the current document kind, set by the project browser.
    static inline std::string defaultSubFolderName;
    // Sent as the message text when a project picture is shared.
    static inline std::string shareLink =
        "https://play.google.com/store/apps/details?id=com.vexlo.homeplanner";
    static inline const std::string shareSubject =
        "checkout home plan i have created using vexlo app.";

    explicit SaveSystem(Mode m) : mode(m) {}
    static SaveSystem Create(Mode mode) { return SaveSystem(mode); }

    // The folder path ending in "/", created if missing (not in RESOURCES mode, which is read
    // only). An empty folder name means the base folder itself. A refused folder name shows the
    // alert and gives "".
    std::string GetBasePath(const std::string& subFolder) const;

    // The whole text, or nullopt when it cannot be read. The callback gets non-empty texts only.
    std::optional<std::string> LoadFileItem(const std::string& fileName,
                                            const std::string& subFolderName,
                                            const TextCallback& callback,
                                            const std::string& ext) const;

    bool Exists(const std::string& fileName, const std::string& subFolderName,
                const std::string& ext) const;

    // The decoded picture (its own size; width x height blank if the bytes do not decode), or
    // null when there is no such file. The callback is never called.
    std::shared_ptr<engine::Texture2D> LoadTextureItem(const std::string& fileName,
                                                       const std::string& subFolderName,
                                                       const Callback& callback,
                                                       const std::string& ext, int width,
                                                       int height) const;

    // `fileName` includes its extension. The text is written as UTF-8. The callback gets
    // `fileName` after a successful write. Returns whether the file was written.
    bool SaveFileItem(const std::string& fileName, const std::string& subFolderName,
                      const std::string& json, const TextCallback& callback) const;
    // Absent bytes (nullopt) write nothing and only log a warning; empty bytes write an empty
    // file.
    bool SaveFileItem(const std::string& fileName, const std::string& subFolderName,
                      std::optional<std::span<const std::uint8_t>> bytes,
                      const TextCallback& callback) const;

    // A file that does not exist counts as deleted.
    bool DeleteFileItem(const std::string& fileName, const std::string& subFolderName,
                        const Callback& callback, const std::string& ext) const;
    // Fails if newName + ext exists.
    bool RenameFileItem(const std::string& fileName, const std::string& newName,
                        const std::string& subFolderName, const Callback& callback,
                        const std::string& ext) const;
    // Fails if newName + ext exists.
    bool CopyFileItem(const std::string& fileName, const std::string& newName,
                      const std::string& subFolderName, const Callback& callback,
                      const std::string& ext) const;
    // The same copy without its log line; returns newName whether or not the copy worked.
    std::string directDuplicate(const std::string& fileName, const std::string& newName,
                                const std::string& subFolderName, const Callback& callback,
                                const std::string& ext) const;
    // Copies to fileName + postFix.
    bool duplicatFile(const std::string& fileName, const std::string& postFix,
                      const std::string& subFolderName, const Callback& callback,
                      const std::string& ext) const;
    // Copies to the first free numbered name (IncrementFileName) and stores it in *name ("" on
    // failure). A pointer, not a reference, so that a string variable meant as a postfix can
    // never pick this overload.
    bool duplicatFile(const std::string& fileName, std::string* name,
                      const std::string& subFolderName, const Callback& callback,
                      const std::string& ext) const;

    // Plan -> Plan1, Plan1 -> Plan2, Plan9 -> Plan10, Plan19 -> Plan110: only the last
    // character counts.
    static std::string IncrementFileName(const std::string& fileName);

    // Hands the file to the platform's sharing. The callback runs only once it was handed over;
    // without a way to share, the "share" alert says so.
    bool ShareThisFile(const std::string& fileName, const std::string& subFolderName,
                       const Callback& callback, const std::string& ext) const;

    // File names with extension matching the pattern `ext` ("*.json"), in directory order.
    // RESOURCES: the names of the built-in resources in the folder.
    FileList ListFileItems(const std::string& subFolderName, const ListCallback& callback,
                           const std::string& ext) const;

    // Whether a user-given name may be used as a file name: not empty, no '/', '\\', ".." or
    // control characters.
    static bool IsValidName(const std::string& name);

  private:
    bool FileSystemMode() const { return mode != Mode::RESOURCES; }
    bool Copy(const std::string& fileName, const std::string& newName,
              const std::string& subFolderName, const Callback& callback, const std::string& ext,
              const char* errorPrefix) const;
};

}  // namespace Corvane::Designer
