#pragma once
// File service: the resource search list, the writable folder, lookups, reads and safe writes.
//
// Names and where they are looked for:
// - An absolute name ("/...") is used as given, by every call.
// - A relative name given to a lookup (fullPathForFilename, isFileExist, isDirectoryExist,
//   getStringFromFile, getDataFromFile, getFileSize, listFiles) is tried in each search path in
//   order, then in the resource root; the first existing match wins.
// - A relative name given to a change (writeStringToFile, writeDataToFile, removeFile,
//   createDirectory, removeDirectory) is taken inside the writable folder.
// - A relative name may hold sub-folders ("hall/bg.png") but never a ".." component, a drive
//   letter or a control character; such a name is refused (lookups give nothing, changes fail,
//   and a line is logged). Names that come from the network and must stay one file inside one
//   folder go through joinSafe, which refuses any separator at all.
//
// Search paths are kept as given, each with a trailing "/"; a relative search path is taken
// under the resource root (the working directory unless set). Successful lookups are cached;
// the cache is emptied when the search list, the root or the writable folder changes, and by
// every write or removal made through this service. Files changed behind its back are seen
// after purgeCachedEntries().
//
// One thread: the frame thread calls this service.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class PathError {
  None,
  Empty,             // "" (or only separators)
  DotName,           // ".", ".." or any name made only of dots
  ParentReference,   // a ".." component inside a relative path
  Absolute,          // starts with "/" or "\"
  Separator,         // holds "/" or "\" where one bare name was wanted
  DriveLetter,       // starts like "C:"
  ControlCharacter,  // a byte below 0x20, or 0x7F
};

// A short English reason, for log lines and error results.
const char* pathErrorText(PathError error);

// Checks one bare file name: a single component that stays inside the folder it is joined to.
PathError checkBareName(std::string_view name);
// Checks a relative path that may hold sub-folders but must not climb out of its base.
PathError checkRelativePath(std::string_view path);

struct SafePath {
  std::string path;  // the joined path when ok()
  PathError error = PathError::None;
  bool ok() const { return error == PathError::None; }
  explicit operator bool() const { return ok(); }
};

// folder + "/" + bareName, or the reason the name was refused.
SafePath joinSafe(std::string_view folder, std::string_view bareName);

// Creates an absolute folder and any missing parents, each new one with the given mode;
// true when the folder exists afterwards. Folders that already exist are left as they are.
bool makeDirectories(std::string_view path, unsigned mode);

class FileUtils {
 public:
  // The process-wide service, created on first use.
  static FileUtils& getInstance();
  // Drops the process-wide service (tests); the next getInstance() makes a fresh one.
  static void destroyInstance();

  FileUtils();

  // Search list.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(std::string_view path, bool front = false);
  // Replaces the entry at index; false when there is no such entry.
  bool replaceSearchPath(std::size_t index, std::string_view path);
  const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

  // Folder under which relative search paths are taken, and searched last of all.
  void setDefaultResourceRootPath(std::string_view path);
  const std::string& getDefaultResourceRootPath() const { return m_resourceRoot; }

  // The writable folder, absolute, ending in "/"; created (owner-only) if missing. Until set,
  // it is $XDG_DATA_HOME/mjclient/ (or ~/.local/share/mjclient/).
  std::string getWritablePath();
  // False (and the old path kept) when the folder cannot be created.
  bool setWritablePath(std::string_view path);

  // The first existing regular file for the name (see the header comment), or "" when there is
  // none or the name is refused. An absolute name comes back as given.
  std::string fullPathForFilename(std::string_view filename) const;
  bool isFileExist(std::string_view filename) const;
  bool isDirectoryExist(std::string_view dirname) const;
  std::optional<std::uint64_t> getFileSize(std::string_view filename) const;

  std::optional<std::string> getStringFromFile(std::string_view filename) const;
  std::optional<std::vector<std::uint8_t>> getDataFromFile(std::string_view filename) const;
  // Bare names of the folder's entries, sorted; folders carry a trailing "/". Nothing when the
  // folder does not exist.
  std::optional<std::vector<std::string>> listFiles(std::string_view dirname) const;

  // Atomic write: the data goes to a temporary file in the same folder, is flushed to disk and
  // renamed over the target, so a reader sees the old file or the new one, never a part.
  // Missing parent folders are created.
  bool writeStringToFile(std::string_view data, std::string_view path);
  bool writeDataToFile(std::span<const std::uint8_t> data, std::string_view path);
  // True when the file was there and is gone.
  bool removeFile(std::string_view path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  bool createDirectory(std::string_view path, unsigned mode = 0755);
  // Removes the folder and everything in it; true when it is gone afterwards.
  bool removeDirectory(std::string_view path);

  void purgeCachedEntries() const { m_fullPathCache.clear(); }

 private:
  std::string resolveSearchPath(const std::string& searchPath) const;
  // The path a change works on, or "" (logged) when the name is refused.
  std::string pathForChange(std::string_view path, const char* what);
  std::string directoryFor(std::string_view dirname) const;

  std::vector<std::string> m_searchPaths;
  std::string m_resourceRoot;
  std::string m_writablePath;
  mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace engine
