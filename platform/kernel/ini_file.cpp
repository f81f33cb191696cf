// Reading, editing and atomically rewriting an INI file.
#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "ansi_chars.h"

namespace zeptal {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Expects a line that MakeLine marked kKey, so an '=' is there. The first '=' splits the line: `a
// = "b=c" ` gives b=c. The size test keeps a lone quote character from counting as both ends of a
// pair.
std::string_view ValueOf(std::string_view line) {
  std::string_view v = IniFile::TrimBlanks(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

// write may take only part of the data, so each pass goes on from `done`. An interrupted call is
// tried again; a result of 0 counts as failure, since retrying it could loop forever.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

IniFile::Stamp StampFrom(const struct stat& st) {
  IniFile::Stamp stamp;
  stamp.size = static_cast<std::int64_t>(st.st_size);
  // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
  stamp.modified_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  return stamp;
}

}  // namespace

std::optional<IniFile::Stamp> IniFile::StampOf(const std::string& path, bool* missing) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR counts as missing too: when "a" is a plain file, no file "a/b.ini" can exist.
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  if (missing) *missing = false;
  return StampFrom(st);
}

std::string_view IniFile::TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Sorts a line by its trimmed text but stores the text untouched, so Text() gives back lines that
// were not edited exactly as they were read.
IniFile::Line IniFile::MakeLine(std::string text, std::string eol) {
  Line line{std::move(text), std::move(eol), Kind::kOther, {}};
  // The view must be of line.text, because `text` has been moved from by now.
  std::string_view t = TrimBlanks(line.text);
  if (t.empty() || t.front() == ';') return line;
  if (t.front() == '[') {
    t.remove_prefix(1);
    line.kind = Kind::kSection;
    // Anything after the bracket is ignored, and a header without a closing bracket takes the rest
    // of the line: both "[ Fonts ] x" and "[Fonts" name Fonts.
    line.name = std::string(TrimBlanks(t.substr(0, t.find(']'))));
    return line;
  }
  std::size_t eq = t.find('=');
  // A line with no '=', or with nothing before it, stays kOther: it is kept on a rewrite, but Find
  // and KeyNames pass over it.
  if (eq == std::string_view::npos) return line;
  std::string_view key = TrimBlanks(t.substr(0, eq));
  if (key.empty()) return line;
  line.kind = Kind::kKey;
  line.name = std::string(key);
  return line;
}

IniFile::LoadResult IniFile::Load(const std::string& path, Stamp* stamp) {
  // Cleared before the open, so that a missing or unreadable file leaves no lines from an earlier
  // load.
  lines_.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? LoadResult::kMissing : LoadResult::kFailed;
  }
  // Taken from the open file, so that it is the stamp of the version read.
  if (stamp) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      return LoadResult::kFailed;
    }
    *stamp = StampFrom(st);
  }
  // The whole file is read before a line is split off, so an error halfway leaves the object empty
  // rather than holding part of the file.
  std::string data;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return LoadResult::kFailed;
    }
    if (n == 0) break;
    data.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);

  std::size_t pos = 0;
  // "a\r\nb" becomes "a" with ending "\r\n" and "b" with an empty ending. A newline at the very
  // end adds no empty line after it, so Text() rebuilds the same bytes.
  while (pos < data.size()) {
    std::size_t nl = data.find('\n', pos);
    std::size_t end = nl == std::string::npos ? data.size() : nl;
    std::string eol = nl == std::string::npos ? "" : "\n";
    // Testing `end > pos` first keeps the look-back inside this line; at the start of the data
    // there is no byte before it.
    if (end > pos && data[end - 1] == '\r') {
      --end;
      eol.insert(0, "\r");
    }
    lines_.push_back(MakeLine(data.substr(pos, end - pos), std::move(eol)));
    pos = nl == std::string::npos ? data.size() : nl + 1;
  }
  return LoadResult::kLoaded;
}

std::string IniFile::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + line.eol;
  return text;
}

bool IniFile::Save(const std::string& path, Stamp* stamp) const {
  namespace fs = std::filesystem;
  // Made before the temporary file is, so that nothing is left behind when it cannot be.
  const std::string text = Text();
  std::error_code ec;
  fs::path target(path);
  // Writing through a link keeps the link (and the file where it points).
  if (fs::is_symlink(target, ec)) {
    fs::path real = fs::weakly_canonical(target, ec);
    if (ec) return false;
    target = real;
  }
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
  }

  // The counter keeps concurrent saves within the process apart, and the process id keeps
  // processes apart. O_EXCL refuses a name already in use, such as one left by an earlier run, and
  // the loop then tries the next number.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems.
    temp = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  // The new file keeps the old one's permissions.
  struct stat st;
  bool ok = true;
  // Without an old file stat fails, and the new file keeps the mode that open gave it, 0666 less
  // the umask.
  if (::stat(target.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  // Synced before the rename, so that the target's name does not come to stand for contents that
  // have not reached the disk.
  ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
  // The rename keeps the file's size, time and inode, so this is the stamp of the new file.
  struct stat written;
  ok = ok && (!stamp || ::fstat(fd, &written) == 0);
  // close comes first in the expression so that it runs even when an earlier step failed; its own
  // error also stops the rename.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // `written` was filled above, since a given stamp makes fstat a condition of getting here.
  if (stamp) *stamp = StampFrom(written);
  return true;
}

// Each header switches `inside` on or off, which is how separate sections of one name count as
// one. Lines before the first header belong to no section.
std::vector<bool> IniFile::InSection(std::string_view section) const {
  std::vector<bool> in(lines_.size(), false);
  bool inside = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection) {
      inside = ansi::EqualNoCase(lines_[i].name, section);
    } else {
      in[i] = inside;
    }
  }
  return in;
}

// The first matching key wins when a key is repeated, and Set edits that same line.
std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  std::vector<bool> in = InSection(section);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (in[i] && lines_[i].kind == Kind::kKey && ansi::EqualNoCase(lines_[i].name, key))
      return std::string(ValueOf(lines_[i].text));
  return std::nullopt;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  std::vector<bool> in = InSection(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!in[i] || lines_[i].kind != Kind::kKey) continue;
    bool seen = false;
    // Repeated keys are listed once, in the spelling and position of their first appearance.
    for (const std::string& n : names) seen = seen || ansi::EqualNoCase(n, lines_[i].name);
    if (!seen) names.push_back(lines_[i].name);
  }
  return names;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection || line.name.empty()) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || ansi::EqualNoCase(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

// A new line takes the file's own line ending; a new file gets the system's usual one.
std::string IniFile::NewLineEnding() const {
  for (const Line& line : lines_)
    if (!line.eol.empty()) return line.eol;
  return "\r\n";
}

// Tries three things in turn: replace the first matching key, add the key to the first section of
// that name, or append a new section.
bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<bool> in = InSection(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (in[i] && line.kind == Kind::kKey && ansi::EqualNoCase(line.name, key)) {
      // The stored spelling of the key stays; the old value goes.
      std::string text = line.name + "=" + std::string(value);
      // The whole line is compared, not just the value: setting 5 over "Key = 5" builds "Key=5",
      // which differs, so the line is rewritten and the result is true.
      if (text == line.text) return false;
      lines_[i] = MakeLine(std::move(text), line.eol);
      return true;
    }
  }

  const std::string eol = NewLineEnding();
  Line added = MakeLine(std::string(key) + "=" + std::string(value), eol);
  std::size_t header = 0;
  while (header < lines_.size() && !(lines_[header].kind == Kind::kSection &&
                                     ansi::EqualNoCase(lines_[header].name, section)))
    ++header;
  if (header < lines_.size()) {
    // After the last key of the first section of that name, so that comments and blank
    // lines leading into the next section stay with it.
    std::size_t at = header + 1;
    // With the header at 3, keys at 4 and 6, a comment at 7 and the next header at 8, `at` ends as
    // 7. A section without keys takes the new line right under its header.
    for (std::size_t j = header + 1; j < lines_.size() && lines_[j].kind != Kind::kSection; ++j)
      if (lines_[j].kind == Kind::kKey) at = j + 1;
    // A last line without an ending would otherwise run together with the line added after it.
    if (lines_[at - 1].eol.empty()) lines_[at - 1].eol = eol;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    return true;
  }
  // A new section at the end, set off by a blank line.
  if (!lines_.empty()) {
    if (lines_.back().eol.empty()) lines_.back().eol = eol;
    if (!TrimBlanks(lines_.back().text).empty()) lines_.push_back(MakeLine("", eol));
  }
  lines_.push_back(MakeLine("[" + std::string(section) + "]", eol));
  lines_.push_back(std::move(added));
  return true;
}

// Removes every match, not just the first; a repeat left behind would become the value that Find
// returns.
bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  std::vector<bool> in = InSection(section);
  std::vector<Line> kept;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!(in[i] && lines_[i].kind == Kind::kKey && ansi::EqualNoCase(lines_[i].name, key)))
      kept.push_back(std::move(lines_[i]));
  // Moving lines out empties them but leaves the count of lines_ unchanged, so the sizes can still
  // be compared.
  bool changed = kept.size() != lines_.size();
  lines_ = std::move(kept);
  return changed;
}

// The header goes along with everything up to the next header, comments and blank lines included,
// and so does each further section of the same name.
bool IniFile::DeleteSection(std::string_view section) {
  std::vector<Line> kept;
  bool inside = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::kSection) inside = ansi::EqualNoCase(line.name, section);
    if (!inside) kept.push_back(std::move(line));
  }
  bool changed = kept.size() != lines_.size();
  lines_ = std::move(kept);
  return changed;
}

}  // namespace zeptal
