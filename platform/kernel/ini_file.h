// An INI file held as its lines, so that a rewrite changes only the lines it must and keeps
// comments, blank lines, unknown lines, order and line endings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeptal {

class IniFile {
 public:
  enum class LoadResult { kLoaded, kMissing, kFailed };

  // What tells one version of a file from another without reading it: a file rewritten in
  // place or replaced changes at least one of these.
  struct Stamp {
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const Stamp&) const = default;
  };
  // The stamp of the file at the path (links followed), or nothing when it cannot be had;
  // `missing` says whether that is because there is no such file.
  static std::optional<Stamp> StampOf(const std::string& path, bool* missing);

  // A missing file loads as an empty one; kFailed means it exists but could not be read.
  // When loaded, `stamp` (if given) is that of the version read.
  LoadResult Load(const std::string& path, Stamp* stamp = nullptr);
  // Replaces the file in one step (a temporary file beside it, then a rename), creating its
  // directory if needed; on failure the file on disk is as it was. When saved, `stamp` (if
  // given) is that of the new file.
  bool Save(const std::string& path, Stamp* stamp = nullptr) const;

  // The value as read: without blanks around it and without one pair of enclosing quotes.
  // Sections and keys match without regard to case; sections of the same name count as one.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  std::vector<std::string> SectionNames() const;

  // Edits; each says whether the text changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Text() const;

  // Blanks (spaces and tabs) removed from both ends.
  static std::string_view TrimBlanks(std::string_view s);

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\r\n", "\n", or empty on a last line that has none
    Kind kind = Kind::kOther;
    std::string name;  // section or key name, blanks removed
  };

  static Line MakeLine(std::string text, std::string eol);
  std::string NewLineEnding() const;
  // Whether line i belongs to a section of this name (the header itself excluded).
  std::vector<bool> InSection(std::string_view section) const;

  std::vector<Line> lines_;
};

}  // namespace zeptal
