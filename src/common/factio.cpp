#include "common/factio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// ---- Writing ---------------------------------------------------------------

void append_string(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  out += '"';
}

// ---- Reading ---------------------------------------------------------------

struct Reader {
  std::string_view text;
  std::size_t pos = 0;

  void blanks() {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  bool at(char c) const { return pos < text.size() && text[pos] == c; }

  // The characters up to the first ",", "(", ")", "]" or the end, blanks included.
  std::string_view name() {
    std::size_t b = pos;
    while (pos < text.size()) {
      char c = text[pos];
      if (c == ',' || c == '(' || c == ')' || c == ']') break;
      ++pos;
    }
    return text.substr(b, pos - b);
  }

  int string(Term& out) {
    if (!at('"')) return fileerr::bad_string;
    ++pos;
    std::string s;
    while (pos < text.size()) {
      char c = text[pos++];
      if (c == '"') {
        out = Term::string(std::move(s));
        return 0;
      }
      if (c == '\\' && pos < text.size()) {
        char d = text[pos];
        if (d == 'n') { s += '\n'; ++pos; continue; }
        if (d == 'r') { s += '\r'; ++pos; continue; }
        if (d == '\\') { s += '\\'; ++pos; continue; }
        if (d == '"') { s += '"'; ++pos; continue; }
      }
      s += c;  // a backslash before any other character stays
    }
    // The line ended inside the string: the string ends there, and the
    // "," ")" or "]" that must follow it is missing.
    out = Term::string(std::move(s));
    return 0;
  }

  // ARGS in "(" a "," b ... ")", each read as its declared type.
  int arguments(const std::vector<const ArgType*>& types, std::vector<Term>& args, int depth) {
    if (!at('(')) return fileerr::no_paren;
    ++pos;
    args.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
      Term a;
      if (int e = value(*types[i], a, depth)) return e;
      args.push_back(std::move(a));
      blanks();
      char want = i + 1 < types.size() ? ',' : ')';
      if (!at(want)) return fileerr::bad_arg;
      ++pos;
    }
    return 0;
  }

  int value(const ArgType& type, Term& out, int depth) {
    using B = ArgType::Base;
    if (depth > kMaxTermDepth) return fileerr::bad_arg;
    blanks();
    switch (type.base) {
      case B::Int32:
      case B::Int16: {
        std::int64_t v = 0;
        bool wide = type.base == B::Int32;
        if (int e = scan_int(text, pos, wide ? INT32_MIN : INT16_MIN, wide ? INT32_MAX : INT16_MAX, v)) return e;
        out = Term::integer(v);
        return 0;
      }
      case B::Real: {
        double v = 0;
        if (int e = scan_real(text, pos, v, true)) return e;
        out = Term::real(v);
        return 0;
      }
      case B::String:
      case B::Symbol: return string(out);
      case B::List: {
        if (!at('[')) return fileerr::bad_list;
        ++pos;
        blanks();
        std::vector<Term> items;
        if (at(']')) {
          ++pos;
          out = Term::list();
          return 0;
        }
        for (;;) {
          Term item;
          if (int e = value(*type.elem, item, depth + 1)) return e;
          items.push_back(std::move(item));
          blanks();
          if (at(',')) {
            ++pos;
            continue;
          }
          if (at(']')) {
            ++pos;
            out = Term::list(std::move(items));
            return 0;
          }
          return fileerr::bad_element;
        }
      }
      case B::Compound: {
        std::size_t b = pos;
        const Alternative* alt = type.comp->find(name());
        if (!alt) {
          pos = b;
          return fileerr::bad_name;
        }
        if (alt->args.empty()) {
          out = Term::atom(alt->atom);
          return 0;
        }
        std::vector<Term> args;
        if (int e = arguments(alt->args, args, depth + 1)) return e;
        out = Term::compound(alt->atom, std::move(args));
        return 0;
      }
      case B::Opaque: return fileerr::bad_name;  // values of sections never saved
    }
    return fileerr::bad_name;
  }
};

int system_error(int err) { return fileerr::system + err; }

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 controls.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool valid_utf8(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

namespace {
int g_exact_reals = 0;

std::string exact_real_text(double x) {
  if (std::isnan(x)) return "nan";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}
}  // namespace

ExactReals::ExactReals() { ++g_exact_reals; }
ExactReals::~ExactReals() { --g_exact_reals; }

void append_term_text(std::string& out, const Term& t) {
  switch (t.type()) {
    case Term::Type::Int: out += int_to_text(t.as_int()); return;
    case Term::Type::Real: out += g_exact_reals > 0 ? exact_real_text(t.as_real()) : real_to_text(t.as_real()); return;
    case Term::Type::Str: append_string(out, t.as_string()); return;
    case Term::Type::List:
    case Term::Type::Comp: {
      const bool list = t.is_list();
      if (list) out += '[';
      else out += t.functor().name();
      const auto& kids = t.items();
      if (!list && kids.empty()) return;
      if (!list) out += '(';
      for (std::size_t i = 0; i < kids.size(); ++i) {
        if (i) out += ',';
        append_term_text(out, kids[i]);
      }
      out += list ? ']' : ')';
      return;
    }
  }
}

std::string term_to_text(const Term& t) {
  std::string out;
  append_term_text(out, t);
  return out;
}

int read_term(std::string_view text, std::size_t& pos, const ArgType& type, Term& out) {
  Reader r{text, pos};
  int e = r.value(type, out, 0);
  pos = r.pos;
  return e;
}

std::optional<Term> term_from_text(std::string_view text, const ArgType& type) {
  std::size_t pos = 0;
  Term t;
  if (read_term(text, pos, type, t)) return std::nullopt;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return std::nullopt;
  return t;
}

namespace factio {

Term to_term(const Pen& p) {
  return Term::compound(at::pen, {Term::integer(p.width), Term::integer(p.style), Term::integer(p.colour)});
}
Term to_term(const Brush& b) { return Term::compound(at::brush, {Term::integer(b.pattern), Term::integer(b.colour)}); }
Term to_term(const Rct& r) {
  return Term::compound(at::rct, {Term::integer(r.left), Term::integer(r.top), Term::integer(r.right),
                                  Term::integer(r.bottom)});
}

namespace {
template <class I>
bool int_from(const Term& t, I& v) {
  if (!t.is_int()) return false;
  std::int64_t x = t.as_int();
  if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max()) return false;
  v = static_cast<I>(x);
  return true;
}
bool ints_from(const Term& t, Atom f, std::initializer_list<int*> out) {
  if (!t.is(f, out.size())) return false;
  std::size_t i = 0;
  for (int* o : out)
    if (!int_from(t[i++], *o)) return false;
  return true;
}
}  // namespace

bool from_term(const Term& t, std::string& s) {
  if (!t.is_string()) return false;
  s = t.as_string();
  return true;
}
bool from_term(const Term& t, int& v) { return int_from(t, v); }
bool from_term(const Term& t, std::int16_t& v) { return int_from(t, v); }
bool from_term(const Term& t, std::int64_t& v) { return int_from(t, v); }
bool from_term(const Term& t, double& v) {
  if (!t.is_real()) return false;
  v = t.as_real();
  return true;
}
bool from_term(const Term& t, Term& v) {
  v = t;
  return true;
}
bool from_term(const Term& t, std::vector<std::string>& v) {
  if (!t.is_list()) return false;
  std::vector<std::string> out;
  for (const Term& e : t.items()) {
    if (!e.is_string()) return false;
    out.push_back(e.as_string());
  }
  v = std::move(out);
  return true;
}
bool from_term(const Term& t, std::vector<Term>& v) {
  if (!t.is_list()) return false;
  v = t.items();
  return true;
}
bool from_term(const Term& t, Pen& p) { return ints_from(t, at::pen, {&p.width, &p.style, &p.colour}); }
bool from_term(const Term& t, Brush& b) { return ints_from(t, at::brush, {&b.pattern, &b.colour}); }
bool from_term(const Term& t, Rct& r) { return ints_from(t, at::rct, {&r.left, &r.top, &r.right, &r.bottom}); }

int read_fact(std::string_view line, std::size_t& pos, const std::vector<KindDecl>& kinds, std::size_t& kind,
              std::vector<Term>& args) {
  Reader r{line, pos};
  r.blanks();
  std::string_view name = r.name();
  for (kind = 0; kind < kinds.size(); ++kind)
    if (kinds[kind].name == name) break;
  pos = r.pos;
  if (kind == kinds.size()) return fileerr::bad_name;
  if (!kinds[kind].args.empty()) {
    int e = r.arguments(kinds[kind].args, args, 0);
    pos = r.pos;
    if (e) return e;
  }
  r.blanks();
  pos = r.pos;
  return 0;
}

int read_fact_line(std::string_view line, const std::vector<KindDecl>& kinds, std::size_t& kind,
                   std::vector<Term>& args) {
  std::size_t pos = 0;
  if (int e = read_fact(line, pos, kinds, kind, args)) return e;
  return pos == line.size() ? 0 : fileerr::bad_name;
}

void append_fact_line(std::string& out, std::string_view kind, const std::vector<Term>& args) {
  out += kind;
  if (!args.empty()) {
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out += ',';
      append_term_text(out, args[i]);
    }
    out += ')';
  }
  out += "\r\n";
}

std::string decode_file_text(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size());
  // Line by line: one line in another encoding leaves the others as they are.
  // (No byte of a UTF-8 sequence is a CR or an LF.)
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (valid_utf8(line)) {
      out += line;
    } else {
      for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) append_utf8(out, kCp1252High[c - 0x80]);
        else append_utf8(out, c);
      }
    }
    if (end == bytes.size()) break;
    // CR LF, LF and a lone CR all end a line.
    out += '\n';
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return out;
}

FileResult read_file_bytes(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  // Opened without waiting: a pipe in the file's place must not block the read.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {system_error(errno), 0};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return {system_error(err), 0};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {fileerr::not_a_file, 0};
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    return {fileerr::too_large, 0};
  }
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      return {system_error(err), 0};
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxFileBytes) {  // grew while it was read
      ::close(fd);
      bytes.clear();
      return {fileerr::too_large, 0};
    }
  }
  ::close(fd);
  return {};
}

namespace {
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

// A temporary file younger than this may belong to a save that is still
// running, in this program or in another copy of it on the same folder.
constexpr std::time_t kStaleAfterSeconds = 10 * 60;

// Removes the temporary files that earlier saves of FILE left behind when they
// were cut off: ".NAME.tmp-" and six more characters, regular files only, and
// only those that no running save holds: a save keeps its temporary locked
// while it writes it, and one that is locked or younger than
// kStaleAfterSeconds stays.
void remove_stale_temporaries(const std::filesystem::path& dir, const std::string& name) {
  std::string prefix = ".";
  prefix += name;
  prefix += ".tmp-";
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat st {};
    int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      // One this user may not read (its mode copied from the saved file's)
      // cannot show its lock: its age decides.
      if (errno == EACCES && ::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          now - st.st_mtime >= kStaleAfterSeconds)
        ::unlink(it->path().c_str());
      continue;
    }
    const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kStaleAfterSeconds &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (stale) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// Makes a rename in DIR last: a power cut after it keeps the new entry.
void sync_folder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}
}  // namespace

bool write_protected(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  // A file of another owner, or one whose owner may write it while this user
  // may not, as the system decides it (modes, groups, access lists).
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

std::optional<std::filesystem::path> written_file(const std::filesystem::path& file, int& error) {
  std::filesystem::path at = file;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    if (hops == kMaxLinkHops) {
      error = system_error(ELOOP);
      return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) {
      error = system_error(ec.value());
      return std::nullopt;
    }
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
}

UpdateLock::UpdateLock(const std::filesystem::path& file) {
  int error = 0;
  const std::optional<std::filesystem::path> target = written_file(file, error);
  const std::filesystem::path& at = target ? *target : file;
  std::filesystem::path dir = at.parent_path();
  if (dir.empty()) dir = ".";
  lock_ = (dir / ("." + at.filename().string() + ".lock")).string();
  // The holder removes the lock file before it lets go: a copy that waited on
  // the removed one tries again with the file now in its place.
  for (int tries = 0; tries < 1000; ++tries) {
    const int fd = ::open(lock_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(lock_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

UpdateLock::~UpdateLock() {
  if (fd_ < 0) return;
  ::unlink(lock_.c_str());
  ::close(fd_);
}

FileResult write_file_replacing(const std::filesystem::path& named, std::string_view bytes) {
  // A link stays: the file it names is the one replaced.
  int link_error = 0;
  const std::optional<std::filesystem::path> target = written_file(named, link_error);
  if (!target) return {link_error, 0};
  const std::filesystem::path& file = *target;
  // The rename below would replace even a file that may not be written.
  if (write_protected(file)) return {fileerr::write_protected, 0};
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  remove_stale_temporaries(dir, file.filename().string());
  std::string hidden = ".";
  hidden += file.filename().string();
  hidden += ".tmp-XXXXXX";
  std::string tmpl = (dir / hidden).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {system_error(errno), 0};
  // Held while the temporary is written: no other save takes it for a stale
  // one (nor in the moment before the rename, being young).
  (void)::flock(fd, LOCK_EX);
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return FileResult{error, 0};
  };
  // The new file gets the old one's permissions, or the usual ones of a new
  // file. The superuser's save keeps the old file's owner and group, as a
  // write into it would: the file does not become the superuser's.
  struct stat st {};
  mode_t mode;
  if (::stat(file.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
    if (::geteuid() == 0 && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
      return fail(system_error(errno));
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return fail(system_error(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno == ENOSPC || errno == EDQUOT ? fileerr::disk_full : system_error(errno));
    }
    if (n == 0) return fail(fileerr::disk_full);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno == ENOSPC || errno == EDQUOT ? fileerr::disk_full : system_error(errno));
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmpl.c_str());
    return {err == ENOSPC || err == EDQUOT ? fileerr::disk_full : system_error(err), 0};
  }
  if (::rename(tmpl.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(tmpl.c_str());
    return {system_error(err), 0};
  }
  sync_folder(dir);
  return {};
}

}  // namespace factio
