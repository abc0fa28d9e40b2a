// The help window on Qt's text browser.
#include "platform/helpwin.h"
#include "common/factio.h"
#include "helpc/names.h"
#include "platform/texts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// Works byte by byte on the input, so the entities it adds are not escaped again: "a<b" gives
// "a&lt;b". Bytes of UTF-8 characters pass through unchanged, because the four special characters
// are ASCII.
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

// The state behind the help window, kept apart from the widget. An empty page_id means that no
// page is on view, either because none was shown yet or because a message line stands in its
// place.
struct Shown {
  HelpFile help;
  std::string file, page_id;
  struct Place {
    std::string file, page_id;
  };
  std::vector<Place> back;        // the pages shown before, the latest last
  // The position in this list is the number in the page's "link:N" addresses, so the list must be
  // rebuilt together with the HTML.
  std::vector<HelpSpan> links;    // the links of the page shown
};

Shown g_shown;

// Declared ahead for the button and link handlers of HelpWindow. The default for remember stands
// here and is not repeated at the definition.
void show_page(const HelpPage& page, bool remember = true);
void follow(std::size_t n);

// The help window: Back, Contents and Index above the page; the index is a
// search field over the sorted keywords of every page. Esc closes it.
class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    // Closing deletes the window; g_win then turns null and the next call of window() builds a new
    // one.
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
      // With tab focus alone, a click on a button does not take the keyboard focus away from the
      // page or the search field.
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
    // The browser must not load addresses itself: "link:3" is no document but an index into
    // g_shown.links, which the anchorClicked handler passes to follow.
    browser->setOpenLinks(false);
    split->addWidget(panel);
    split->addWidget(browser);
    // Extra width goes to the page, while the index panel keeps its size.
    split->setStretchFactor(1, 1);
    top->addWidget(split, 1);
    panel->hide();
    resize(560, 480);
    QObject::connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
      QString s = url.toString();
      if (s.startsWith("link:")) follow(s.mid(5).toULongLong());
    });
    QObject::connect(back, &QPushButton::clicked, this, [] { go_back(); });
    QObject::connect(contents, &QPushButton::clicked, this, [] {
      // Before a file has been read there are no pages, and the button does nothing.
      if (!g_shown.help.pages.empty()) show_page(g_shown.help.pages.front());
    });
    QObject::connect(index, &QPushButton::toggled, this, [this](bool on) {
      panel->setVisible(on);
      if (on) search->setFocus();
    });
    QObject::connect(search, &QLineEdit::textChanged, this, [this] { filter(); });
    // Enter opens the first keyword that the filter has left visible; with none visible nothing
    // happens.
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
    // First pass: counts how often a keyword occurs, ignoring letter case, so that the second pass
    // knows which ones need the title. "Tax" on the pages Income and Trade is listed as "Tax
    // (Income)" and "Tax (Trade)".
    for (const HelpPage& p : g_shown.help.pages)
      for (const std::string& k : p.keywords) ++pages_of[QString::fromStdString(k).toLower()];
    for (const HelpPage& p : g_shown.help.pages)
      for (const std::string& k : p.keywords) {
        QString key = QString::fromStdString(k);
        QString shown = pages_of[key.toLower()] > 1 ? key + " (" + QString::fromStdString(p.title) + ")" : key;
        entries.push_back(Entry{key.toLower(), shown, QString::fromStdString(p.id)});
      }
    // The stable sort leaves entries with equal keys in the order of their pages in the file.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return QString::localeAwareCompare(a.key, b.key) < 0;
    });
    for (const Entry& e : entries) {
      // Constructing the item with the list as its parent adds it to the list, which owns it. The
      // page id travels along as hidden data for open_item.
      auto* it = new QListWidgetItem(e.shown, keywords);
      it->setData(Qt::UserRole, e.page);
    }
    // New items start out visible, so text still standing in the search field has to be applied to
    // them.
    filter();
  }
  // Matches the displayed text, including a title in brackets, anywhere and without regard to
  // case. Items are hidden rather than removed, so shortening the search text brings them back.
  void filter() {
    const QString t = search->text().trimmed();
    for (int i = 0; i < keywords->count(); ++i)
      keywords->item(i)->setHidden(!t.isEmpty() && !keywords->item(i)->text().contains(t, Qt::CaseInsensitive));
  }
  // Looks the id up in the file now shown, which is why fill_index must run whenever g_shown.help
  // is replaced.
  void open_item(QListWidgetItem* it) {
    if (!it) return;
    if (const HelpPage* p = g_shown.help.find_id(it->data(Qt::UserRole).toString().toStdString())) show_page(*p);
  }
  // Static, so the captureless lambda of the Back button can call it. Its body follows further
  // down, after the functions it needs.
  static void go_back();

  QPushButton *back = nullptr, *contents = nullptr, *index = nullptr;
  QWidget* panel = nullptr;
  QLineEdit* search = nullptr;
  QListWidget* keywords = nullptr;
  QTextBrowser* browser = nullptr;

 protected:
  // Keys that the focused child does not accept arrive here, so Esc works from the page as well as
  // from the buttons.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }
};

// Qt sets this pointer to null when the window is deleted, so it has to be tested before use.
QPointer<HelpWindow> g_win;

HelpWindow* window() {
  if (!g_win) g_win = new HelpWindow();
  return g_win;
}

// A page shown as a pop-up: a small window that a click into it or Esc closes.
class PopupWindow : public QFrame {
 public:
  PopupWindow() : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    browser = new QTextBrowser(this);
    browser->setOpenLinks(false);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse presses go to the browser's viewport and keys to the browser itself, hence a filter on
    // both.
    browser->viewport()->installEventFilter(this);
    browser->installEventFilter(this);
    l->addWidget(browser);
  }
  QTextBrowser* browser = nullptr;

 protected:
  // The key cast is valid only after the type test before it. Returning true stops the event, so a
  // press on a link in the pop-up closes it and follows nothing.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress ||
        (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)) {
      close();
      return true;
    }
    return QFrame::eventFilter(o, e);
  }
  // Catches Esc when the frame itself, not the browser, has the focus.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) close();
    else QFrame::keyPressEvent(e);
  }
};

QPointer<PopupWindow> g_popup;

// Only the low eight bits of a part count, so two hex digits are enough for each. 255, 128, 0
// gives "#ff8000"; the buffer holds exactly the sign, six digits and the closing zero.
std::string colour_css(int r, int g, int b) {
  char buf[8];
  static const char* hex = "0123456789abcdef";
  int v[3] = {r & 255, g & 255, b & 255};
  buf[0] = '#';
  for (int i = 0; i < 3; ++i) {
    buf[1 + 2 * i] = hex[v[i] >> 4];
    buf[2 + 2 * i] = hex[v[i] & 15];
  }
  buf[7] = 0;
  return buf;
}

// The page as HTML; its links are appended to LINKS and named by their index.
// The bitmaps it shows are put into DOC.
std::string page_html(const HelpFile& help, const HelpPage& page, std::vector<HelpSpan>& links, QTextDocument* doc) {
  // A page that brings its own heading gets no second one from its title.
  std::string html = page.own_heading ? std::string() : "<h2>" + html_escape(page.title) + "</h2>";
  for (const auto& para : help_paragraphs(page.body)) {
    html += "<p>";
    for (const HelpSpan& s : para) {
      std::string piece;
      switch (s.kind) {
        // The continue statements in this switch go on with the next span, past the style tags
        // below, which apply to text and links alone.
        case HelpSpan::line_break: html += "<br>"; continue;
        case HelpSpan::bitmap: {
          const HelpBitmap* b = help.find_bitmap(s.text);
          // A bitmap that the file lacks or Qt cannot decode is left out, and the rest of the page
          // still appears.
          if (!b) continue;
          const std::string url = "bmp:" + helpc::upper_az(b->name);
          QImage img;
          img.loadFromData(reinterpret_cast<const uchar*>(b->bytes.data()), static_cast<int>(b->bytes.size()));
          if (img.isNull()) continue;
          // The image is stored under the same address that the img tag names, so the document
          // finds it without any file access.
          doc->addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(url)), img);
          html += "<img src=\"" + html_escape(url) + "\">";
          continue;
        }
        case HelpSpan::link:
          // The number is the list's size before the link is added: the first link becomes
          // "link:0" and is then stored at index 0. Links to pop-ups are set apart by colour.
          piece = "<a href=\"link:" + std::to_string(links.size()) + "\"" +
                  (s.popup ? " style=\"text-decoration: underline; color: #007000\"" : "") + ">" + html_escape(s.text) +
                  "</a>";
          links.push_back(s);
          break;
        case HelpSpan::plain: piece = html_escape(s.text); break;
      }
      if (s.underline) piece = "<u>" + piece + "</u>";
      if (s.italic) piece = "<i>" + piece + "</i>";
      if (s.bold) piece = "<b>" + piece + "</b>";
      html += piece;
    }
    html += "</p>";
  }
  return html;
}

// The window line of the file shown: place, size, colour, on top.
void apply_window_line(HelpWindow* hw, const HelpFile& help) {
  const bool on_top = help.window && help.window->on_top;
  // Changing the flag hides a window that is on screen, so it is done only when the value differs;
  // present shows the window again afterwards.
  if (hw->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on_top) hw->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  // Without a window line the colours of an earlier file are removed, while size and place stay as
  // they are.
  if (!help.window) {
    hw->browser->setStyleSheet({});
    return;
  }
  const HelpWindowLine& l = *help.window;
  hw->browser->setStyleSheet(QString::fromStdString("QTextBrowser { background-color: " + colour_css(l.r, l.g, l.b) +
                                                    "; color: black; }"));
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Measures are in 1024ths of the usable screen: 512 on a width of 1920 gives 960. The value is
  // limited before the multiplication to keep the product in range.
  auto scale = [](long v, int size) { return static_cast<int>(std::clamp<long>(v, -100000, 100000) * size / 1024); };
  // The lower limit is itself capped by the screen, since clamp needs its bounds in order on a
  // very small one.
  const int w = std::clamp(scale(l.w, area.width()), std::min(240, area.width()), area.width());
  const int h = std::clamp(scale(l.h, area.height()), std::min(160, area.height()), area.height());
  // As w is at most the screen's width, the upper bound is never negative. With w = 960 on a width
  // of 1920, a place of 900 scales to 1687 and is drawn back to 960, so the window stays wholly on
  // screen.
  const int x = area.x() + std::clamp(scale(l.x, area.width()), 0, area.width() - w);
  const int y = area.y() + std::clamp(scale(l.y, area.height()), 0, area.height() - h);
  hw->resize(w, h);
  hw->move(x, y);
}

std::optional<HelpFile> read_help(const std::string& file);

void HelpWindow::go_back() {
  // Goes on to older places until one can be shown: a file that can no longer be read, or a page
  // no longer in it, is dropped from the list.
  while (!g_shown.back.empty()) {
    // A copy, because pop_back destroys the entry.
    const Shown::Place at = g_shown.back.back();
    g_shown.back.pop_back();
    if (at.file != g_shown.file) {
      // Back into the help file shown before a jump into another one.
      std::optional<HelpFile> before = read_help(at.file);
      if (!before) continue;
      g_shown.help = std::move(*before);
      g_shown.file = at.file;
      g_shown.page_id.clear();
      apply_window_line(g_win, g_shown.help);
      g_win->fill_index();
    }
    // Shown without remembering; otherwise the page being left would be added and Back would swap
    // between two pages.
    if (const HelpPage* p = g_shown.help.find_id(at.page_id)) return show_page(*p, false);
  }
}

// Also brings back a window that a change of its flags has hidden. Raising it is skipped on Qt's
// offscreen platform.
void present(HelpWindow* hw) {
  hw->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) hw->raise();
}

void show_page(const HelpPage& page, bool remember) {
  HelpWindow* hw = window();
  // The links must be emptied first, because page_html numbers new ones from the list's current
  // size.
  g_shown.links.clear();
  // page_html runs before setHtml, so the bitmaps are in the document by the time the HTML refers
  // to them.
  hw->browser->setHtml(QString::fromStdString(page_html(g_shown.help, page, g_shown.links, hw->browser->document())));
  hw->setWindowTitle(QString::fromStdString(page.title));
  // Showing the same page again adds no step, and neither does leaving a message line, whose
  // page_id is empty.
  if (remember && !g_shown.page_id.empty() && g_shown.page_id != page.id)
    g_shown.back.push_back({g_shown.file, g_shown.page_id});
  g_shown.page_id = page.id;
  hw->back->setEnabled(!g_shown.back.empty());
  present(hw);
}

// A line in place of the page (a link that leads nowhere); Back returns.
void say(const std::string& line) {
  HelpWindow* hw = window();
  if (!g_shown.page_id.empty()) g_shown.back.push_back({g_shown.file, g_shown.page_id});
  // Cleared after the page was remembered, so the next show_page does not remember it a second
  // time.
  g_shown.page_id.clear();
  g_shown.links.clear();
  hw->browser->setPlainText(QString::fromStdString(line));
  hw->back->setEnabled(!g_shown.back.empty());
  present(hw);
}

std::optional<HelpFile> read_help(const std::string& file) {
  // Only a regular file of a help file's size is read: a pipe, a folder or a
  // link loop is a file that cannot be shown.
  std::string text;
  if (!factio::read_file_bytes(std::filesystem::path(file), text)) return std::nullopt;
  return help_parse(text);
}

// Loads the file into g_shown and refreshes the index, but on success shows no page: the caller
// does that next. On failure the window itself carries the message and the answer is false.
bool open_file(const std::string& file) {
  std::optional<HelpFile> help = read_help(file);
  HelpWindow* w = window();
  if (g_popup) g_popup->close();
  if (!help) {
    // Nothing of the former file survives a failed read, the way back included. As the pages are
    // empty, a later call with the same name counts as a fresh start.
    g_shown = Shown{};
    g_shown.file = file;
    apply_window_line(w, g_shown.help);
    w->browser->setPlainText(QString::fromStdString(platform_text("help_unreadable", file)));
    w->setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
    w->back->setEnabled(false);
    w->fill_index();
    present(w);
    return false;
  }
  // Another page of the file shown keeps the way back; another file starts afresh.
  const bool same = g_shown.file == file && !g_shown.help.pages.empty();
  // Built aside, since the page and the way back are still needed from the old g_shown. Its links
  // stay empty until show_page fills them.
  Shown next;
  next.help = std::move(*help);
  next.file = file;
  if (same) {
    // Keeping page_id lets the following show_page put the page now on view on the way back.
    next.page_id = g_shown.page_id;
    next.back = g_shown.back;
  }
  g_shown = std::move(next);
  // For the same file the window line is not applied again, so a window the user has moved or
  // resized stays as it is, and the search text remains.
  if (!same) {
    w->search->clear();
    apply_window_line(w, g_shown.help);
  }
  w->fill_index();
  return true;
}

// Shows the page, or the line if page is null. g_shown is left untouched, so the main window keeps
// its page, links and way back.
void show_popup(const HelpFile& help, const HelpPage* page, const std::string& line) {
  if (g_popup) g_popup->close();
  g_popup = new PopupWindow();
  // Needed by page_html but then discarded, as links in a pop-up are not followed.
  std::vector<HelpSpan> links;
  if (page) g_popup->browser->setHtml(QString::fromStdString(page_html(help, *page, links, g_popup->browser->document())));
  else g_popup->browser->setPlainText(QString::fromStdString(line));
  if (help.window)
    g_popup->browser->setStyleSheet(QString::fromStdString(
        "QTextBrowser { background-color: " + colour_css(help.window->r, help.window->g, help.window->b) + "; color: black; }"));
  QTextDocument* doc = g_popup->browser->document();
  // Laying the text out at a fixed width makes its height known. A text 100 high gives a pop-up of
  // 112; one of 500 is held at 400 and scrolls.
  doc->setTextWidth(320);
  const int h = std::clamp(static_cast<int>(doc->size().height()) + 12, 40, 400);
  g_popup->resize(340, h);
  // Below the mouse, on the screen.
  QPoint at = QCursor::pos() + QPoint(-20, 18);
  // No screen lies under the mouse in some setups; the place is then left as computed.
  if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
    const QRect area = screen->availableGeometry();
    // Keeps the pop-up inside the screen: on an area from 0 to 1919, a mouse at 1900 gives 1880,
    // drawn back to 1579. The inner max keeps the bounds in order on a screen narrower than the
    // pop-up.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - 340)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - h)));
  }
  g_popup->move(at);
  g_popup->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) g_popup->raise();
}

// Follows link N of the shown page.
void follow(std::size_t n) {
  if (n >= g_shown.links.size()) return;
  // A copy, because show_page and say empty the list that it comes from.
  const HelpSpan l = g_shown.links[n];
  if (l.file.empty()) {
    const HelpPage* p = g_shown.help.find_id(l.target);
    // A missing page is no special case for a pop-up: p is null and the line is shown instead.
    if (l.popup) return show_popup(g_shown.help, p, platform_text("help_no_topic", l.target));
    if (p) return show_page(*p);
    return say(platform_text("help_no_topic", l.target));
  }
  // Another help file: its bare name, beside the file shown.
  if (!helpc::is_bare_name(l.file)) {
    if (l.popup) return show_popup(g_shown.help, nullptr, platform_text("help_refused", l.file));
    return say(platform_text("help_refused", l.file));
  }
  const std::filesystem::path dir = std::filesystem::path(g_shown.file).parent_path();
  std::filesystem::path found = helpc::find_nocase(dir, l.file);
  // If no file matches, the joined path serves only to name it in the message; nothing is read.
  const std::string file = (found.empty() ? dir / l.file : found).string();
  std::optional<HelpFile> other = found.empty() ? std::nullopt : read_help(file);
  if (!other) {
    if (l.popup) return show_popup(g_shown.help, nullptr, platform_text("help_unreadable", file));
    return say(platform_text("help_unreadable", file));
  }
  const HelpPage* p = other->find_id(l.target);
  // A pop-up reads from the other file without opening it in the main window.
  if (l.popup) return show_popup(*other, p, platform_text("help_no_topic", l.target));
  if (!p) return say(platform_text("help_no_topic", l.target));
  // The way back leads into the file shown now.
  const std::string id = p->id;
  // Taken before open_file, which drops the way back when the file changes. Leaving page P of file
  // A for file B thus ends the list with A and P, where go_back returns.
  std::vector<Shown::Place> back = g_shown.back;
  if (!g_shown.page_id.empty()) back.push_back({g_shown.file, g_shown.page_id});
  open_file(file);
  // If the link names the file already shown, open_file keeps page_id; without this, show_page
  // would add the same place twice.
  g_shown.page_id.clear();
  g_shown.back = std::move(back);
  if (const HelpPage* q = g_shown.help.find_id(id)) show_page(*q);
}

}  // namespace

// False means that the file could not be read and the window shows a message to that effect.
bool vpi_ShowHelp(const std::string& file) {
  if (!open_file(file)) return false;
  show_page(g_shown.help.pages.front());
  return true;
}

bool vpi_ShowHelpKeyWord(const std::string& file, const std::string& keyword) {
  if (!open_file(file)) return false;
  const HelpPage* p = g_shown.help.find_keyword(keyword);
  // An unknown keyword leads to the first page and still counts as success.
  show_page(p ? *p : g_shown.help.pages.front());
  return true;
}

void vpi_HelpClose() {
  if (g_popup) g_popup->close();
  if (g_win) g_win->close();
  // Resetting the state makes the next opening start without a way back, even for the same file.
  g_shown = Shown{};
}

// Reads the answers from the widgets where it can, so it reports what is displayed. A closed or
// hidden window gives a view with nothing but its defaults.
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
  for (const HelpSpan& l : g_shown.links) v.links.push_back(l.text);
  for (QTextBlock b = g_win->browser->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextImageFormat f = it.fragment().charFormat().toImageFormat();
      // Fragments of ordinary text do not convert to a valid image format.
      if (!f.isValid()) continue;
      QVariant r = g_win->browser->document()->resource(QTextDocument::ImageResource, QUrl(f.name()));
      QImage img = r.value<QImage>();
      // Drops the four characters of "bmp:" and adds the size of the stored image, as in "NAME
      // 32x16".
      v.bitmaps.push_back(f.name().mid(4).toStdString() + " " + std::to_string(img.width()) + "x" +
                          std::to_string(img.height()));
    }
  v.popup_open = g_popup && g_popup->isVisible();
  if (v.popup_open) v.popup_text = g_popup->browser->toPlainText().toStdString();
  const QRect fr = g_win->frameGeometry();
  // The place includes the window frame, while width and height do not.
  v.x = fr.x(), v.y = fr.y(), v.width = g_win->width(), v.height = g_win->height();
  // Packed as one number with red highest: 255, 128, 0 gives 0xff8000.
  if (g_shown.help.window) v.background = (g_shown.help.window->r << 16) | (g_shown.help.window->g << 8) | g_shown.help.window->b;
  v.on_top = g_win->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  return v;
}

// Goes to a page directly by its id, without needing a link to it; the page left is remembered as
// usual.
bool test_HelpFollow(const std::string& page_id) {
  if (!g_win) return false;
  const HelpPage* p = g_shown.help.find_id(page_id);
  if (!p) return false;
  show_page(*p);
  return g_shown.page_id == p->id;
}

bool test_HelpClickLink(const std::string& text) {
  if (!g_win) return false;
  for (std::size_t i = 0; i < g_shown.links.size(); ++i)
    if (g_shown.links[i].text == text) {
      // Emits the signal of a real click, so the whole route through follow is used. The first
      // link with this text is taken, and the loop must end here because following it may replace
      // the list. True means that the link exists, not that its target does.
      emit g_win->browser->anchorClicked(QUrl(QString::fromStdString("link:" + std::to_string(i))));
      return true;
    }
  return false;
}

// Sent to the viewport, where real presses arrive, so it passes through the pop-up's event filter.
void test_HelpPopupClick() {
  if (!g_popup) return;
  QWidget* vp = g_popup->browser->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &press);
}

void test_HelpPopupEsc() {
  if (!g_popup) return;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(g_popup->browser, &press);
}

// click acts like the user's: a disabled Back does nothing, and Index switches its panel on or
// off.
void test_HelpPress(HelpButton b) {
  if (!g_win) return;
  QPushButton* p = b == HelpButton::back ? g_win->back : b == HelpButton::contents ? g_win->contents : g_win->index;
  p->click();
}

void test_HelpSearch(const std::string& text, bool enter) {
  if (!g_win) return;
  // Setting the text fires textChanged, so the list is already filtered when Enter follows and
  // opens its first visible entry.
  g_win->search->setText(QString::fromStdString(text));
  if (enter) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(g_win->search, &press);
  }
}

void test_HelpKeyEsc() {
  if (!g_win) return;
  // The key goes to whatever has the focus in the help window, or to the page if the focus is
  // elsewhere, and reaches the window's own handler when that widget does not accept it.
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != g_win) target = g_win->browser;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}
