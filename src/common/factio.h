// Fact text files: one fact section per file, one fact per line in term
// syntax, every line ended by CR LF, the kinds in declaration order and the
// facts of a kind in table order. Reading is type-directed: at every place
// the declared type says what is expected, so "26" in a real slot is 26.0 and
// a name is looked up only among the alternatives of the type expected there.
//
// Saving writes a temporary file in the same folder and renames it over the
// old one, so a failed or interrupted save never destroys the previous file;
// a file that may not be written is never replaced, and a link stays while
// the file it names is replaced.
// Files are UTF-8; a line that is not valid UTF-8 is read as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/facts.h"
#include "common/numtext.h"
#include "common/schema.h"
#include "common/term.h"

// Error numbers of saving and loading.
namespace fileerr {
inline constexpr int bad_int = 1401;      // integer malformed or beyond its declared width
inline constexpr int bad_real = 1402;     // no digit where a real's digits must begin
inline constexpr int bad_string = 1403;   // a string or symbol without its opening double quote
inline constexpr int bad_list = 1405;     // a list without its "["
inline constexpr int bad_element = 1406;  // a list element followed by neither "," nor "]"
inline constexpr int bad_name = 1407;     // no alternative of the expected type has that name
inline constexpr int no_paren = 1408;     // a name that takes arguments without "("
inline constexpr int bad_arg = 1409;      // an argument followed by neither "," nor ")"
inline constexpr int second_one = 1041;   // a second fact of a kind that holds at most one
inline constexpr int range = 1030;        // a real beyond the range of a double
inline constexpr int disk_full = 1112;    // a write stored fewer bytes than given
inline constexpr int not_a_file = 1241;   // a folder, a pipe, a device or a socket, not a regular file
inline constexpr int too_large = 1242;    // larger than any file of the program (kMaxFileBytes)
inline constexpr int write_protected = 1249;  // a save over a file that may not be written
inline constexpr int system = 7000;       // 7000 + errno: the file cannot be opened, read or written
}  // namespace fileerr

// How a save or a load ended: error 0 is success. A load that fails gives the
// 1-based number of the line that could not be read (0 when the file could
// not be opened or read); the facts of the lines before it are stored.
struct FileResult {
  int error = 0;
  std::size_t line = 0;
  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // The file was read but a line of it could not be: its content is damaged.
  // Otherwise a failed load could not read the file at all.
  bool damaged() const {
    return error != 0 && error < fileerr::system && error != fileerr::not_a_file && error != fileerr::too_large &&
           error != fileerr::write_protected;
  }
};

// No file that the program reads is larger: a longer one is refused unread.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// Terms nested deeper than this are refused when read (error 1409), so that
// no file can exhaust the stack.
inline constexpr int kMaxTermDepth = 1000;

// ---- One term as text ----------------------------------------------------

// The line form of one term: integers in decimal, reals in the real text form,
// strings quoted with \n, \r, \" and \\ escaped (a carriage return byte in
// a file ends a line, so it is never written raw); compounds as name
// or name(args), lists as [a,b].
void append_term_text(std::string& out, const Term& t);
// While an ExactReals lives, reals are written in the shortest text that reads
// back as the same double ("0.1", "1e+22", "nan"), for the program's own
// internal files; otherwise in the real text form.
class ExactReals {
 public:
  ExactReals();
  ~ExactReals();
  ExactReals(const ExactReals&) = delete;
  ExactReals& operator=(const ExactReals&) = delete;
};
// One term in the line form, without a line end; a carriage return is \r.
std::string term_to_text(const Term& t);

// Reads one value of TYPE at TEXT[POS] (blanks before it skipped). Gives 0,
// sets OUT and moves POS past the value; or gives the error number of the
// place where it failed, with POS there.
int read_term(std::string_view text, std::size_t& pos, const ArgType& type, Term& out);
// TEXT holding one value of TYPE, with nothing but blanks around it.
std::optional<Term> term_from_text(std::string_view text, const ArgType& type);

// ---- Fields of fact kinds <-> terms ---------------------------------------

namespace factio {
inline Term to_term(const std::string& s) { return Term::string(s); }
inline Term to_term(int v) { return Term::integer(v); }
inline Term to_term(std::int16_t v) { return Term::integer(v); }
inline Term to_term(std::int64_t v) { return Term::integer(v); }
inline Term to_term(double v) { return Term::real(v); }
inline Term to_term(const Term& t) { return t; }
inline Term to_term(const std::vector<std::string>& v) { return Term::list(terms_of(v)); }
inline Term to_term(const std::vector<Term>& v) { return Term::list(v); }
Term to_term(const Pen& p);
Term to_term(const Brush& b);
Term to_term(const Rct& r);

bool from_term(const Term& t, std::string& s);
bool from_term(const Term& t, int& v);
bool from_term(const Term& t, std::int16_t& v);
bool from_term(const Term& t, std::int64_t& v);
bool from_term(const Term& t, double& v);
bool from_term(const Term& t, Term& v);
bool from_term(const Term& t, std::vector<std::string>& v);
bool from_term(const Term& t, std::vector<Term>& v);
bool from_term(const Term& t, Pen& p);
bool from_term(const Term& t, Brush& b);
bool from_term(const Term& t, Rct& r);

// One kind of a section as the reader sees it.
struct KindDecl {
  std::string_view name;
  std::vector<const ArgType*> args;
};

// Reads one fact of the kinds KINDS at LINE[POS], blanks before and after it
// skipped: gives 0 with the index of its kind and its arguments, POS past it;
// or the error number, POS where it failed.
int read_fact(std::string_view line, std::size_t& pos, const std::vector<KindDecl>& kinds, std::size_t& kind,
              std::vector<Term>& args);
// LINE holding one fact and nothing else but blanks (as read_fact).
int read_fact_line(std::string_view line, const std::vector<KindDecl>& kinds, std::size_t& kind, std::vector<Term>& args);
// Appends name or name(args), then CR LF.
void append_fact_line(std::string& out, std::string_view kind, const std::vector<Term>& args);
// The file's bytes as UTF-8 text with every line ended by LF, whether the
// file ended it by CR LF, LF or CR alone (each line that is not valid UTF-8
// read as Windows-1252, the others byte for byte; a leading UTF-8 byte-order
// mark dropped).
std::string decode_file_text(std::string_view bytes);
// The bytes of FILE. Only a regular file (after following links) of at most
// kMaxFileBytes is read: anything else fails at once (not_a_file, too_large),
// without waiting for a writer when it is a pipe; a file that cannot be opened
// or read gives 7000 + errno.
FileResult read_file_bytes(const std::filesystem::path& file, std::string& bytes);
// FILE exists (after following links) and may not be written: its owner may
// not write it, which counts for every user, root included, who could
// otherwise write it; or this user may not, by its owner, mode or access list.
bool write_protected(const std::filesystem::path& file);
// The file that a save of FILE replaces: FILE, or when FILE is a symbolic
// link, the file that its chain of links names (which need not exist yet).
// Nothing when the chain cannot be followed, with ERROR the save's error.
std::optional<std::filesystem::path> written_file(const std::filesystem::path& file, int& error);
// Writes BYTES to a fresh temporary file beside FILE, syncs it, renames it over
// FILE and syncs the folder, so that FILE is always one of its two whole
// versions. A link is followed (written_file): its target is replaced, in the
// target's folder, and the link stays. A write-protected FILE is refused
// (write_protected) before anything is written. The superuser's save keeps
// the old file's owner and group. Temporary files of earlier saves of FILE
// that were cut off are removed first; one that a running save may still be
// writing, here or in another copy of the program, stays.
FileResult write_file_replacing(const std::filesystem::path& file, std::string_view bytes);

// While it lives, FILE (after its links) is locked against every other such
// lock, in this program or in another copy of it: a save that reads FILE,
// adds to it and writes it whole again does all three under it, so that no
// addition of another copy is lost between the read and the rename. The lock
// is the file ".NAME.lock" beside it, there only while it is held; where it
// cannot be made (a folder that may not be written), nothing is locked.
class UpdateLock {
 public:
  explicit UpdateLock(const std::filesystem::path& file);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  std::string lock_;
  int fd_ = -1;
};

template <class S>
std::vector<KindDecl> kinds_of(const S& section) {
  std::vector<KindDecl> kinds;
  section.each([&](const auto& table) {
    using T = typename std::decay_t<decltype(table)>::value_type;
    kinds.push_back({T::kind, T::arg_types()});
  });
  return kinds;
}
}  // namespace factio

// The arguments of fact F as terms, in declaration order.
template <class T>
std::vector<Term> fact_args(const T& f) {
  std::vector<Term> args;
  std::apply([&](const auto&... field) { (args.push_back(factio::to_term(field)), ...); }, f.fields());
  return args;
}
// Fact F as the term kind(args...), or the bare kind name for a kind without arguments.
template <class T>
Term fact_to_term(const T& f) {
  return Term::compound(Atom::intern(T::kind), fact_args(f));
}
// The fields of F from ARGS; false when they do not have the fields' types.
template <class T>
bool fact_from_args(const std::vector<Term>& args, T& f) {
  auto fields = f.fields();
  if (args.size() != std::tuple_size_v<decltype(fields)>) return false;
  std::size_t i = 0;
  bool ok = true;
  std::apply([&](auto&... field) { ((ok = ok && factio::from_term(args[i++], field)), ...); }, fields);
  return ok;
}
// The line form of one fact (no line end; a carriage return as \r).
template <class T>
std::string fact_to_text(const T& f) {
  return term_to_text(fact_to_term(f));
}

// ---- Sections --------------------------------------------------------------

// The bytes of SECTION's file: every fact, kind by kind in declaration order.
template <class S>
std::string section_to_text(const S& section) {
  std::string out;
  section.each([&](const auto& table) {
    using T = typename std::decay_t<decltype(table)>::value_type;
    for (const T& f : table) factio::append_fact_line(out, T::kind, fact_args(f));
  });
  return out;
}

// Reads the bytes of a fact text file into SECTION, line by line (CR LF, LF
// or CR ends a line), appending each fact to its table; a line may hold
// several facts, with blanks between them. The facts SECTION held before
// stay. Ends at the first fact that cannot be read, with the facts before it
// stored: whatever cannot be read makes the file damaged.
template <class S>
FileResult consult_section_text(S& section, std::string_view bytes) {
  const std::vector<factio::KindDecl> kinds = factio::kinds_of(section);
  const std::string text = factio::decode_file_text(bytes);
  std::size_t start = 0, lineno = 0;
  std::vector<Term> args;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    ++lineno;
    start = end + 1;
    std::size_t pos = 0;
    do {
      std::size_t kind = 0;
      args.clear();
      if (int e = factio::read_fact(line, pos, kinds, kind, args)) return {e, lineno};
      std::size_t i = 0;
      int error = 0;
      section.each([&](auto& table) {
        if (i++ != kind) return;
        using T = typename std::decay_t<decltype(table)>::value_type;
        T f;
        if (!fact_from_args(args, f)) error = fileerr::bad_name;
        else if (T::one && !table.empty()) error = fileerr::second_one;
        else table.add(std::move(f));
      });
      if (error) return {error, lineno};
    } while (pos < line.size());
  }
  return {};
}

// Writes SECTION to FILE (replacing it once the new file is complete).
template <class S>
FileResult save_section(const S& section, const std::filesystem::path& file) {
  return factio::write_file_replacing(file, section_to_text(section));
}

// Reads FILE into SECTION (see consult_section_text); when it cannot be read
// (read_file_bytes) nothing is stored.
template <class S>
FileResult consult_section(S& section, const std::filesystem::path& file) {
  std::string bytes;
  if (FileResult r = factio::read_file_bytes(file, bytes); !r) return r;
  return consult_section_text(section, bytes);
}
