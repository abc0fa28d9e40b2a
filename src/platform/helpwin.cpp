// The help window on Qt's text browser, and the reader of help files.
#include "platform/helpwin.h"
#include "common/factio.h"
#include "platform/texts.h"

#include <QImage>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::optional<std::string> base64_decode(const std::string& in) {
  std::string out;
  unsigned buf = 0;
  int bits = 0;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    else return std::nullopt;
    buf = (buf << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buf >> bits) & 0xFF));
    }
  }
  return out;
}

std::string html_escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out.push_back(c);
  }
  return out;
}

// A paragraph's text with its links and bitmaps as HTML.
std::string inline_html(const std::string& s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "[[") == 0) {
      std::size_t e = s.find("]]", i + 2);
      if (e != std::string::npos) {
        std::string inner = s.substr(i + 2, e - i - 2);
        std::size_t bar = inner.find('|');
        std::string id = trim(bar == std::string::npos ? inner : inner.substr(0, bar));
        std::string shown = bar == std::string::npos ? id : trim(inner.substr(bar + 1));
        out += "<a href=\"page:" + html_escape(id) + "\">" + html_escape(shown) + "</a>";
        i = e + 2;
        continue;
      }
    }
    if (s.compare(i, 2, "{{") == 0) {
      std::size_t e = s.find("}}", i + 2);
      if (e != std::string::npos) {
        out += "<img src=\"bmp:" + html_escape(trim(s.substr(i + 2, e - i - 2))) + "\">";
        i = e + 2;
        continue;
      }
    }
    out += html_escape(std::string(1, s[i]));
    ++i;
  }
  return out;
}

struct Shown {
  HelpFile help;
  std::string file, page_id;
};

QPointer<QTextBrowser> g_win;
Shown g_shown;

void show_page(const HelpPage& page);

QTextBrowser* window() {
  if (!g_win) {
    g_win = new QTextBrowser();
    g_win->setAttribute(Qt::WA_DeleteOnClose);
    g_win->setOpenLinks(false);
    g_win->resize(520, 480);
    QObject::connect(g_win.data(), &QTextBrowser::anchorClicked, [](const QUrl& url) {
      QString s = url.toString();
      if (!s.startsWith("page:")) return;
      if (const HelpPage* p = g_shown.help.find_id(s.mid(5).toStdString())) show_page(*p);
    });
  }
  return g_win;
}

void show_page(const HelpPage& page) {
  QTextBrowser* w = window();
  QTextDocument* doc = w->document();
  for (const HelpBitmap& b : g_shown.help.bitmaps) {
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(b.bytes.data()), static_cast<int>(b.bytes.size()));
    doc->addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString("bmp:" + b.name)), img);
  }
  std::string html = "<h2>" + html_escape(page.title) + "</h2>";
  std::string para;
  auto flush = [&] {
    if (!trim(para).empty()) html += "<p>" + inline_html(trim(para)) + "</p>";
    para.clear();
  };
  std::size_t at = 0;
  while (at <= page.body.size()) {
    std::size_t e = page.body.find('\n', at);
    if (e == std::string::npos) e = page.body.size();
    std::string line = page.body.substr(at, e - at);
    if (trim(line).empty()) flush();
    else para += (para.empty() ? "" : " ") + trim(line);
    at = e + 1;
  }
  flush();
  w->setHtml(QString::fromStdString(html));
  w->setWindowTitle(QString::fromStdString(page.title));
  g_shown.page_id = page.id;
  w->show();
}

bool open_file(const std::string& file) {
  // Only a regular file of a help file's size is read: a pipe, a folder or a
  // link loop is a file that cannot be shown.
  std::string text;
  std::optional<HelpFile> help;
  if (factio::read_file_bytes(std::filesystem::path(file), text)) help = help_parse(text);
  if (!help) {
    QTextBrowser* w = window();
    g_shown = Shown{{}, file, {}};
    w->setPlainText(QString::fromStdString(platform_text("help_unreadable", file)));
    w->setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
    w->show();
    return false;
  }
  g_shown = Shown{std::move(*help), file, {}};
  return true;
}

}  // namespace

const HelpPage* HelpFile::find_keyword(const std::string& keyword) const {
  std::string k = lower(trim(keyword));
  for (const HelpPage& p : pages) {
    if (lower(p.id) == k) return &p;
    for (const std::string& w : p.keywords)
      if (lower(w) == k) return &p;
  }
  return nullptr;
}

const HelpPage* HelpFile::find_id(const std::string& id) const {
  for (const HelpPage& p : pages)
    if (p.id == id) return &p;
  return nullptr;
}

std::optional<HelpFile> help_parse(const std::string& text) {
  HelpFile out;
  std::size_t at = 0;
  bool first = true;
  HelpBitmap* bitmap = nullptr;
  std::string b64;
  while (at < text.size()) {
    std::size_t e = text.find('\n', at);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(at, e - at);
    at = e + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (trim(line) != "#TARVEK-HELP 1") return std::nullopt;
      first = false;
      continue;
    }
    if (bitmap) {
      if (trim(line) == "@end") {
        std::optional<std::string> bytes = base64_decode(b64);
        if (!bytes) return std::nullopt;
        bitmap->bytes = std::move(*bytes);
        bitmap = nullptr;
        b64.clear();
      } else {
        b64 += line;
      }
      continue;
    }
    if (!line.empty() && line[0] == '#') continue;
    if (line.rfind("@page", 0) == 0) {
      std::string id = trim(line.substr(5));
      if (id.empty()) return std::nullopt;
      out.pages.push_back(HelpPage{id, id, {}, {}});
    } else if (line.rfind("@title", 0) == 0 && !out.pages.empty()) {
      out.pages.back().title = trim(line.substr(6));
    } else if (line.rfind("@keywords", 0) == 0 && !out.pages.empty()) {
      std::string rest = line.substr(9);
      std::size_t p = 0;
      while (p <= rest.size()) {
        std::size_t q = rest.find(';', p);
        if (q == std::string::npos) q = rest.size();
        std::string w = trim(rest.substr(p, q - p));
        if (!w.empty()) out.pages.back().keywords.push_back(w);
        p = q + 1;
      }
    } else if (line.rfind("@bitmap", 0) == 0) {
      std::string name = trim(line.substr(7));
      if (name.empty()) return std::nullopt;
      out.bitmaps.push_back(HelpBitmap{name, {}});
      bitmap = &out.bitmaps.back();
    } else if (!out.pages.empty()) {
      out.pages.back().body += line + "\n";
    }
  }
  if (first || bitmap || out.pages.empty()) return std::nullopt;
  return out;
}

bool vpi_ShowHelp(const std::string& file) {
  if (!open_file(file)) return false;
  show_page(g_shown.help.pages.front());
  return true;
}

bool vpi_ShowHelpKeyWord(const std::string& file, const std::string& keyword) {
  if (!open_file(file)) return false;
  const HelpPage* p = g_shown.help.find_keyword(keyword);
  show_page(p ? *p : g_shown.help.pages.front());
  return true;
}

void vpi_HelpClose() {
  if (g_win) g_win->close();
  g_shown = Shown{};
}

HelpView test_HelpView() {
  HelpView v;
  v.open = g_win && g_win->isVisible();
  if (!v.open) return v;
  v.file = g_shown.file;
  v.page_id = g_shown.page_id;
  v.title = g_win->windowTitle().toStdString();
  v.text = g_win->toPlainText().toStdString();
  return v;
}

bool test_HelpFollow(const std::string& page_id) {
  if (!g_win) return false;
  emit g_win->anchorClicked(QUrl(QString::fromStdString("page:" + page_id)));
  return g_shown.page_id == page_id;
}
