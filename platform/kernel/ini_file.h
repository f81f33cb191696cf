// An INI file held as its lines, so that a rewrite changes only the lines it must and keeps
// comments, blank lines, unknown lines, order and line endings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeptal {

class IniFile {
 public:
  enum class LoadResult { kLoaded, kMissing, kFailed };

  // A missing file loads as an empty one; kFailed means it exists but could not be read.
  LoadResult Load(const std::string& path);
  // Replaces the file in one step (a temporary file beside it, then a rename), creating its
  // directory if needed; on failure the file on disk is as it was.
  bool Save(const std::string& path) const;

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
