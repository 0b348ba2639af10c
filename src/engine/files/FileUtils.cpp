/*
 * Turns resource names into real paths, reads files whole, and replaces or removes files on disk
 * through POSIX calls. Lookups check a relative name, then try the search paths in order and the
 * resource root last, remembering hits in a cache that the setters and the write and removal calls
 * clear. Changes go through pathForChange, which puts relative names under the writable folder,
 * creating that folder on demand. Absolute names skip the name checks on both routes. Failures
 * come back as empty values or false, with the system's reason logged in most cases.
 */
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// already reach the slot.
std::unique_ptr<FileUtils>& instanceSlot() {
  static std::unique_ptr<FileUtils> instance;
  return instance;
}

// The backslash counts too, so a name such as "hall\..\x" is split and refused here, although
// POSIX itself treats that character as ordinary.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A zero byte is caught as well, which matters because the paths later go to system calls as C
// strings and would be cut short there.
bool hasControlCharacter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is signed,
    // and would pass for control characters.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// Only the first two characters count: "c:x" and "C:" match, "1:x" does not.
bool hasDriveLetter(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' &&
         ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

bool onlyDots(std::string_view s) {
  return !s.empty() && s.find_first_not_of('.') == std::string_view::npos;
}

// Only "/" makes a name absolute here. "\x" is therefore treated as relative and then refused by
// checkRelativePath, so it never bypasses the checks.
bool isAbsolute(std::string_view s) { return !s.empty() && s.front() == '/'; }

// An empty path stays empty instead of becoming "/", so an empty search path resolves to the
// resource root and not to the root of the file system.
std::string withTrailingSlash(std::string_view path) {
  std::string out(path);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  return out;
}

// stat follows symbolic links, so a link to a regular file counts as one, while a dangling link
// does not.
bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string errnoText(int err) { return std::strerror(err); }

// Gives nothing on failure, but an empty buffer for an empty file; callers can tell the two apart.
// Buffer needs reserve and a range insert, which both std::string and a byte vector have.
template <typename Buffer>
std::optional<Buffer> readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    logLine(fmt::format("files: cannot open {}: {}", path, errnoText(errno)));
    return std::nullopt;
  }
  Buffer out;
  struct stat st {};
  // The size is only a hint to save reallocations. The loop below reads until the end of the file,
  // so a file that reports size 0 or grows meanwhile is still read in full.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Opening a folder for reading can succeed; the failure then shows up here, at the first read.
    // The reason is logged before close, which could overwrite errno.
    if (got < 0) {
      logLine(fmt::format("files: cannot read {}: {}", path, errnoText(errno)));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    out.insert(out.end(), chunk, chunk + got);
  }
  ::close(fd);
  return out;
}

// write may accept only part of the data, so the pointer and the remaining size advance by what
// was taken. With size 0 nothing is written and the result is true, which lets an empty file be
// saved.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Relative values in the environment are ignored, since the folder would then depend on the
// working directory. XDG_DATA_HOME=/data gives "/data/mjclient/"; with neither variable usable, a
// folder under the working directory is taken.
std::string defaultWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolute(xdg)) {
    return withTrailingSlash(xdg) + "mjclient/";
  }
  if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) {
    return withTrailingSlash(home) + ".local/share/mjclient/";
  }
  std::error_code ec;
  return withTrailingSlash(fs::current_path(ec).string()) + "writable/";
}

}  // namespace

const char* pathErrorText(PathError error) {
  switch (error) {
    case PathError::None: return "ok";
    case PathError::Empty: return "empty name";
    case PathError::DotName: return "name made only of dots";
    case PathError::ParentReference: return "'..' component";
    case PathError::Absolute: return "absolute path where a relative name was wanted";
    case PathError::Separator: return "path separator in a bare name";
    case PathError::DriveLetter: return "drive letter";
    case PathError::ControlCharacter: return "control character";
  }
  // Reached only for a value outside the enumeration, for instance one made by a cast.
  return "unknown";
}

// The order decides which reason is reported when several apply: "/x" is Absolute, "C:/x" is
// DriveLetter, and "a/b" is Separator. ".." ends up as DotName.
PathError checkBareName(std::string_view name) {
  if (name.empty()) return PathError::Empty;
  if (hasControlCharacter(name)) return PathError::ControlCharacter;
  if (isSeparator(name.front())) return PathError::Absolute;
  if (hasDriveLetter(name)) return PathError::DriveLetter;
  if (std::any_of(name.begin(), name.end(), isSeparator)) return PathError::Separator;
  // "..." is harmless here but names the folder itself on some systems that strip dots.
  if (onlyDots(name)) return PathError::DotName;
  return PathError::None;
}

// Splits the path at separators and refuses any ".." part, even one that would stay inside the
// base, such as "a/../b". Empty and "." parts are tolerated, but at least one real name is needed,
// so "./" is Empty.
PathError checkRelativePath(std::string_view path) {
  if (path.empty()) return PathError::Empty;
  if (hasControlCharacter(path)) return PathError::ControlCharacter;
  if (isSeparator(path.front())) return PathError::Absolute;
  if (hasDriveLetter(path)) return PathError::DriveLetter;
  bool anyName = false;
  std::size_t start = 0;
  // The bound is inclusive so that the position just after a trailing separator is still handled.
  // For "a/" the parts are "a" at 0 and an empty one at 2; start then becomes 3 and the loop ends.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return PathError::ParentReference;
    if (!part.empty() && part != ".") anyName = true;
    start = end + 1;
  }
  return anyName ? PathError::None : PathError::Empty;
}

bool makeDirectories(std::string_view folder, unsigned mode) {
  const std::string path(folder);
  if (path.empty()) return false;
  if (isDirectory(path)) return true;
  // Each missing component is made in turn, so the mode applies to every folder we create.
  std::size_t pos = 0;
  // Searching from pos + 1 skips the leading slash. "/a/b" yields "/a", then, with no slash left,
  // pos is npos and substr gives the whole path, which is the last round.
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (part.empty() || isDirectory(part)) continue;
    // Another process may create the folder between the check and mkdir; EEXIST is then success as
    // long as a folder stands there. A plain file in the way is reported as "not a directory".
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && !(errno == EEXIST && isDirectory(part))) {
      const int err = errno == EEXIST ? ENOTDIR : errno;
      logLine(fmt::format("files: cannot create folder {}: {}", part, errnoText(err)));
      return false;
    }
  }
  return isDirectory(path);
}

// Only the bare name is checked; the folder is the caller's responsibility. "/w" and "a.png" give
// "/w/a.png", and on refusal the path is left empty.
SafePath joinSafe(std::string_view folder, std::string_view bareName) {
  const PathError error = checkBareName(bareName);
  if (error != PathError::None) return {{}, error};
  std::string path = withTrailingSlash(folder);
  path.append(bareName);
  return {std::move(path), PathError::None};
}

FileUtils& FileUtils::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<FileUtils>();
  return *slot;
}

// References obtained earlier from getInstance dangle after this call.
void FileUtils::destroyInstance() { instanceSlot().reset(); }

// The working directory is read once, here; a later change of it does not move the resource root.
FileUtils::FileUtils() {
  std::error_code ec;
  m_resourceRoot = withTrailingSlash(fs::current_path(ec).string());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  m_searchPaths.clear();
  for (const auto& p : paths) m_searchPaths.push_back(withTrailingSlash(p));
  purgeCachedEntries();
}

// An entry put at the front hides files of the same name in all the others. Cached hits must go,
// because they may point to a file that is now hidden.
void FileUtils::addSearchPath(std::string_view path, bool front) {
  std::string entry = withTrailingSlash(path);
  if (front) {
    m_searchPaths.insert(m_searchPaths.begin(), std::move(entry));
  } else {
    m_searchPaths.push_back(std::move(entry));
  }
  purgeCachedEntries();
}

bool FileUtils::replaceSearchPath(std::size_t index, std::string_view path) {
  if (index >= m_searchPaths.size()) return false;
  m_searchPaths[index] = withTrailingSlash(path);
  purgeCachedEntries();
  return true;
}

void FileUtils::setDefaultResourceRootPath(std::string_view path) {
  std::error_code ec;
  m_resourceRoot = withTrailingSlash(fs::absolute(fs::path(path), ec).string());
  purgeCachedEntries();
}

std::string FileUtils::getWritablePath() {
  if (m_writablePath.empty()) {
    // The path is remembered only once the folder exists. After a failure the caller still gets
    // the path, and the next call tries again.
    const std::string path = defaultWritablePath();
    if (makeDirectories(path, 0700)) m_writablePath = path;
    else return path;
  }
  return m_writablePath;
}

bool FileUtils::setWritablePath(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  const std::string absolute = withTrailingSlash(fs::absolute(fs::path(path), ec).string());
  // The folder is made before anything is stored, so a failure leaves the old path and the cache
  // untouched.
  if (ec || !makeDirectories(absolute, 0700)) {
    logLine(fmt::format("files: writable folder {} cannot be used", absolute));
    return false;
  }
  m_writablePath = absolute;
  purgeCachedEntries();
  return true;
}

std::string FileUtils::resolveSearchPath(const std::string& searchPath) const {
  // Stored search paths end in "/" unless empty, and so does the root, so names can be appended
  // directly.
  return isAbsolute(searchPath) ? searchPath : m_resourceRoot + searchPath;
}

// Existence is verified only for relative names, and only when the cache has no entry: a hit is
// returned without looking at the disk.
std::string FileUtils::fullPathForFilename(std::string_view filename) const {
  if (filename.empty()) return {};
  if (isAbsolute(filename)) return std::string(filename);
  if (const PathError error = checkRelativePath(filename); error != PathError::None) {
    logLine(fmt::format("files: refused name '{}': {}", filename, pathErrorText(error)));
    return {};
  }
  std::string key(filename);
  if (auto it = m_fullPathCache.find(key); it != m_fullPathCache.end()) return it->second;

  for (const auto& searchPath : m_searchPaths) {
    std::string candidate = resolveSearchPath(searchPath) + key;
    if (isRegularFile(candidate)) {
      // The key can be moved because candidate already holds its text. Misses are not cached, so a
      // file that appears later is found without a purge.
      m_fullPathCache.emplace(std::move(key), candidate);
      return candidate;
    }
  }
  std::string candidate = m_resourceRoot + key;
  if (isRegularFile(candidate)) {
    m_fullPathCache.emplace(std::move(key), candidate);
    return candidate;
  }
  return {};
}

bool FileUtils::isFileExist(std::string_view filename) const {
  // fullPathForFilename returns an absolute name unverified, so its existence has to be tested
  // here.
  if (isAbsolute(filename)) return isRegularFile(std::string(filename));
  return !fullPathForFilename(filename).empty();
}

// The folder counterpart of fullPathForFilename. It goes to the disk each time, and unlike that
// method it verifies absolute names too.
std::string FileUtils::directoryFor(std::string_view dirname) const {
  if (isAbsolute(dirname)) {
    std::string path(dirname);
    return isDirectory(path) ? path : std::string{};
  }
  if (const PathError error = checkRelativePath(dirname); error != PathError::None) {
    logLine(fmt::format("files: refused folder name '{}': {}", dirname, pathErrorText(error)));
    return {};
  }
  for (const auto& searchPath : m_searchPaths) {
    std::string candidate = resolveSearchPath(searchPath) + std::string(dirname);
    if (isDirectory(candidate)) return candidate;
  }
  std::string candidate = m_resourceRoot + std::string(dirname);
  return isDirectory(candidate) ? candidate : std::string{};
}

bool FileUtils::isDirectoryExist(std::string_view dirname) const {
  return !directoryFor(dirname).empty();
}

std::optional<std::uint64_t> FileUtils::getFileSize(std::string_view filename) const {
  const std::string path = fullPathForFilename(filename);
  struct stat st {};
  // The file is examined again because an absolute name or a cached path may point to nothing, or
  // to something other than a regular file.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view filename) const {
  const std::string path = fullPathForFilename(filename);
  if (path.empty()) return std::nullopt;
  return readWholeFile<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(std::string_view filename) const {
  const std::string path = fullPathForFilename(filename);
  if (path.empty()) return std::nullopt;
  return readWholeFile<std::vector<std::uint8_t>>(path);
}

std::optional<std::vector<std::string>> FileUtils::listFiles(std::string_view dirname) const {
  const std::string dir = directoryFor(dirname);
  if (dir.empty()) return std::nullopt;
  std::vector<std::string> names;
  std::error_code ec;
  // The error-code forms keep the iteration from throwing. An error also ends the loop, so ec is
  // tested afterwards to drop a partial list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    // A failure here, as with an entry that has just vanished, leaves the name without a slash and
    // does not fail the listing.
    if (it->is_directory(typeError)) name.push_back('/');
    names.push_back(std::move(name));
  }
  if (ec) {
    logLine(fmt::format("files: cannot list {}: {}", dir, ec.message()));
    return std::nullopt;
  }
  // The added slash takes part in the order: "a.txt" comes before "a/", since "." sorts before
  // "/".
  std::sort(names.begin(), names.end());
  return names;
}

// Not const, because getWritablePath may create and store the folder. An empty result means
// refusal, and callers must stop on it.
std::string FileUtils::pathForChange(std::string_view path, const char* what) {
  if (isAbsolute(path)) return std::string(path);
  if (const PathError error = checkRelativePath(path); error != PathError::None) {
    logLine(fmt::format("files: {} refused for '{}': {}", what, path, pathErrorText(error)));
    return {};
  }
  return getWritablePath() + std::string(path);
}

bool FileUtils::writeStringToFile(std::string_view data, std::string_view path) {
  return writeDataToFile({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, path);
}

bool FileUtils::writeDataToFile(std::span<const std::uint8_t> data, std::string_view path) {
  const std::string target = pathForChange(path, "write");
  if (target.empty()) return false;
  const fs::path targetPath(target);
  const std::string folder = targetPath.parent_path().string();
  const std::string base = targetPath.filename().string();
  // "saves/" and "a/." pass the relative check but name no file, so they are stopped here before
  // any folder is made.
  if (base.empty() || base == "." || base == "..") {
    logLine(fmt::format("files: write refused for '{}': not a file name", target));
    return false;
  }
  if (!folder.empty() && !makeDirectories(folder, 0755)) return false;

  // A name of our own in the target's folder: the rename is then within one file system.
  static std::atomic<unsigned> counter{0};
  // The process id separates running programs and the counter separates writes within one. For
  // "/w/a.json", process 12 and a counter of 0, this gives "/w/.a.json.tmp-12-0".
  const std::string temp = fmt::format("{}/.{}.tmp-{}-{}", folder, base, ::getpid(), counter++);
  // O_EXCL makes the open fail if the name already exists, so a leftover or foreign file is never
  // written into.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    logLine(fmt::format("files: cannot create {}: {}", temp, errnoText(errno)));
    return false;
  }
  bool ok = writeAll(fd, data.data(), data.size());
  // errno is saved right after each failing step, because close and unlink below may change it
  // before it is logged.
  int err = ok ? 0 : errno;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // Some file systems report a write error only at close. The descriptor is closed in either case,
  // but an earlier error keeps its place as the reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // Up to this point the old target is untouched, so any failure before it leaves the previous
  // content in place.
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    logLine(fmt::format("files: cannot write {}: {}", target, errnoText(err)));
    purgeCachedEntries();
    return false;
  }
  // The rename itself is made durable by flushing the folder.
  if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  purgeCachedEntries();
  return true;
}

bool FileUtils::removeFile(std::string_view path) {
  const std::string target = pathForChange(path, "remove");
  if (target.empty()) return false;
  purgeCachedEntries();
  if (::unlink(target.c_str()) != 0) {
    // A file that was not there also gives false, but without a log line, as that is an ordinary
    // outcome.
    if (errno != ENOENT) logLine(fmt::format("files: cannot remove {}: {}", target, errnoText(errno)));
    return false;
  }
  return true;
}

bool FileUtils::createDirectory(std::string_view path, unsigned mode) {
  const std::string target = pathForChange(path, "create folder");
  if (target.empty()) return false;
  return makeDirectories(target, mode);
}

bool FileUtils::removeDirectory(std::string_view path) {
  const std::string target = pathForChange(path, "remove folder");
  if (target.empty()) return false;
  // Never the root or the writable folder as a whole by accident of an empty name.
  if (fs::path(target).lexically_normal() == fs::path("/")) return false;
  purgeCachedEntries();
  std::error_code ec;
  // A folder that does not exist is no error for remove_all, so removing it twice gives true both
  // times. A failure may come after part of the content is already gone.
  fs::remove_all(target, ec);
  if (ec) {
    logLine(fmt::format("files: cannot remove folder {}: {}", target, ec.message()));
    return false;
  }
  return !isDirectory(target);
}

}  // namespace engine
