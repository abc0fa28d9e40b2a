// The help window on Qt's text browser, and the reader of help files.
#include "platform/helpwin.h"
#include "common/factio.h"
#include "platform/texts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <map>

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
  std::vector<std::string> back;  // the pages shown before, the latest last
};

Shown g_shown;

void show_page(const HelpPage& page, bool remember = true);

// The help window: Back, Contents and Index above the page; the index is a
// search field over the sorted keywords of every page. Esc closes it.
class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout();
    back = new QPushButton(QString::fromStdString(platform_text("help_back")), this);
    contents = new QPushButton(QString::fromStdString(platform_text("help_contents")), this);
    index = new QPushButton(QString::fromStdString(platform_text("help_index")), this);
    index->setCheckable(true);
    for (QPushButton* b : {back, contents, index}) {
      b->setAutoDefault(false);
      b->setFocusPolicy(Qt::TabFocus);
      row->addWidget(b);
    }
    row->addStretch(1);
    top->addLayout(row);
    auto* split = new QSplitter(Qt::Horizontal, this);
    panel = new QWidget(split);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    search = new QLineEdit(panel);
    search->setPlaceholderText(QString::fromStdString(platform_text("help_search")));
    search->setClearButtonEnabled(true);
    keywords = new QListWidget(panel);
    pl->addWidget(search);
    pl->addWidget(keywords);
    browser = new QTextBrowser(split);
    browser->setOpenLinks(false);
    split->addWidget(panel);
    split->addWidget(browser);
    split->setStretchFactor(1, 1);
    top->addWidget(split, 1);
    panel->hide();
    resize(560, 480);
    QObject::connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
      QString s = url.toString();
      if (!s.startsWith("page:")) return;
      if (const HelpPage* p = g_shown.help.find_id(s.mid(5).toStdString())) show_page(*p);
    });
    QObject::connect(back, &QPushButton::clicked, this, [] { go_back(); });
    QObject::connect(contents, &QPushButton::clicked, this, [] {
      if (!g_shown.help.pages.empty()) show_page(g_shown.help.pages.front());
    });
    QObject::connect(index, &QPushButton::toggled, this, [this](bool on) {
      panel->setVisible(on);
      if (on) search->setFocus();
    });
    QObject::connect(search, &QLineEdit::textChanged, this, [this] { filter(); });
    QObject::connect(search, &QLineEdit::returnPressed, this, [this] {
      for (int i = 0; i < keywords->count(); ++i)
        if (!keywords->item(i)->isHidden()) return open_item(keywords->item(i));
    });
    QObject::connect(keywords, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { open_item(it); });
  }
  // The index of the file now shown: every keyword with the page it finds,
  // sorted without regard to letter case; a keyword of several pages names
  // each page's title.
  void fill_index() {
    keywords->clear();
    struct Entry {
      QString key, shown, page;
    };
    std::vector<Entry> entries;
    std::map<QString, int> pages_of;
    for (const HelpPage& p : g_shown.help.pages)
      for (const std::string& k : p.keywords) ++pages_of[QString::fromStdString(k).toLower()];
    for (const HelpPage& p : g_shown.help.pages)
      for (const std::string& k : p.keywords) {
        QString key = QString::fromStdString(k);
        QString shown = pages_of[key.toLower()] > 1 ? key + " (" + QString::fromStdString(p.title) + ")" : key;
        entries.push_back(Entry{key.toLower(), shown, QString::fromStdString(p.id)});
      }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return QString::localeAwareCompare(a.key, b.key) < 0;
    });
    for (const Entry& e : entries) {
      auto* it = new QListWidgetItem(e.shown, keywords);
      it->setData(Qt::UserRole, e.page);
    }
    filter();
  }
  void filter() {
    const QString t = search->text().trimmed();
    for (int i = 0; i < keywords->count(); ++i)
      keywords->item(i)->setHidden(!t.isEmpty() && !keywords->item(i)->text().contains(t, Qt::CaseInsensitive));
  }
  void open_item(QListWidgetItem* it) {
    if (!it) return;
    if (const HelpPage* p = g_shown.help.find_id(it->data(Qt::UserRole).toString().toStdString())) show_page(*p);
  }
  static void go_back();

  QPushButton *back = nullptr, *contents = nullptr, *index = nullptr;
  QWidget* panel = nullptr;
  QLineEdit* search = nullptr;
  QListWidget* keywords = nullptr;
  QTextBrowser* browser = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }
};

QPointer<HelpWindow> g_win;

HelpWindow* window() {
  if (!g_win) g_win = new HelpWindow();
  return g_win;
}

void HelpWindow::go_back() {
  while (!g_shown.back.empty()) {
    const std::string id = g_shown.back.back();
    g_shown.back.pop_back();
    if (const HelpPage* p = g_shown.help.find_id(id)) return show_page(*p, false);
  }
}

void show_page(const HelpPage& page, bool remember) {
  HelpWindow* hw = window();
  QTextBrowser* w = hw->browser;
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
  hw->setWindowTitle(QString::fromStdString(page.title));
  if (remember && !g_shown.page_id.empty() && g_shown.page_id != page.id) g_shown.back.push_back(g_shown.page_id);
  g_shown.page_id = page.id;
  hw->back->setEnabled(!g_shown.back.empty());
  hw->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) hw->raise();
}

bool open_file(const std::string& file) {
  // Only a regular file of a help file's size is read: a pipe, a folder or a
  // link loop is a file that cannot be shown.
  std::string text;
  std::optional<HelpFile> help;
  if (factio::read_file_bytes(std::filesystem::path(file), text)) help = help_parse(text);
  HelpWindow* w = window();
  if (!help) {
    g_shown = Shown{{}, file, {}, {}};
    w->browser->setPlainText(QString::fromStdString(platform_text("help_unreadable", file)));
    w->setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
    w->back->setEnabled(false);
    w->fill_index();
    w->show();
    return false;
  }
  // Another page of the file shown keeps the way back; another file starts afresh.
  const bool same = g_shown.file == file && !g_shown.help.pages.empty();
  Shown next{std::move(*help), file, same ? g_shown.page_id : std::string(), same ? g_shown.back : std::vector<std::string>{}};
  g_shown = std::move(next);
  if (!same) w->search->clear();
  w->fill_index();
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
  v.text = g_win->browser->toPlainText().toStdString();
  v.can_go_back = g_win->back->isEnabled();
  v.index_shown = g_win->panel->isVisible();
  for (int i = 0; i < g_win->keywords->count(); ++i)
    if (!g_win->keywords->item(i)->isHidden()) v.index.push_back(g_win->keywords->item(i)->text().toStdString());
  return v;
}

bool test_HelpFollow(const std::string& page_id) {
  if (!g_win) return false;
  emit g_win->browser->anchorClicked(QUrl(QString::fromStdString("page:" + page_id)));
  return g_shown.page_id == page_id;
}

void test_HelpPress(HelpButton b) {
  if (!g_win) return;
  QPushButton* p = b == HelpButton::back ? g_win->back : b == HelpButton::contents ? g_win->contents : g_win->index;
  p->click();
}

void test_HelpSearch(const std::string& text, bool enter) {
  if (!g_win) return;
  g_win->search->setText(QString::fromStdString(text));
  if (enter) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(g_win->search, &press);
  }
}

void test_HelpKeyEsc() {
  if (!g_win) return;
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != g_win) target = g_win->browser;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}
