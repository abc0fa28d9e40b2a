// The common dialogs: file names, colour, font.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QWidget>

#include <filesystem>

#include "platform/detail.h"
#include "platform/dialog.h"
#include "platform/testhooks.h"
#include "platform/texts.h"

namespace fs = std::filesystem;

namespace {

bool g_show_real = false;  // offscreen: show the real file dialogs (tests)

// No file dialog deletes, renames or makes a file or folder: the program does
// that through its own commands only. Read-only, the dialog offers none of
// its Delete, Rename and New Folder entries, and the Delete key, editing a
// name in place and dropping files do nothing.
void make_read_only(QFileDialog& d) {
  d.setOption(QFileDialog::ReadOnly, true);
  // The New Folder entry of the context menu follows its button, which is off
  // in a read-only dialog; the entry is off from the start as well.
  if (auto* a = d.findChild<QAction*>("qt_new_folder_action")) a->setEnabled(false);
}

// Ours are made read-only where they are built; this catches the ones Qt
// opens itself (the print dialog's file choice).
class ReadOnlyFileDialogs : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (auto* d = qobject_cast<QFileDialog*>(o)) make_read_only(*d);
    }
    return false;
  }
};

// The extension of a filter's first pattern ("*.PCT;*.pct" gives "PCT"); empty for "*" or "*.*".
std::string filter_ext(const FileFilter& f) {
  std::string m = f.mask.substr(0, f.mask.find(';'));
  auto dot = m.rfind('.');
  if (dot == std::string::npos) return {};
  std::string e = m.substr(dot + 1);
  if (e.empty() || e.find_first_of("*?") != std::string::npos) return {};
  return e;
}

struct Answer {
  std::string text;
  int filter = 0;
};

std::optional<Answer> ask_user(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                               int filter_index, const std::string& folder, const std::string& proposed,
                               bool new_name) {
  if (const CommonHook& h = pd::common_hook()) {
    CommonRequest rq;
    rq.kind = save ? CommonRequest::file_save : CommonRequest::file_open;
    rq.title = title;
    rq.filters = filters;
    rq.filter = filter_index;
    rq.start_folder = folder;
    rq.proposed_name = proposed;
    auto a = h(rq);
    if (!a) return std::nullopt;
    return Answer{a->text, a->filter};
  }
  if (pd::is_offscreen() && !g_show_real) {
    pd::unanswered_common(title);
    return std::nullopt;
  }
  QFileDialog d(pd::owner_widget(vpi_GetTaskWin()), QString::fromStdString(title), QString::fromStdString(folder));
  d.setOption(QFileDialog::DontConfirmOverwrite, true);
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  make_read_only(d);
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(save || new_name ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList names;
  for (auto& f : filters) {
    QString masks = QString::fromStdString(f.mask);
    masks.replace(';', ' ');
    names << QString::fromStdString(f.name) + " (" + masks + ")";
  }
  if (!names.isEmpty()) {
    d.setNameFilters(names);
    d.selectNameFilter(names.value(std::clamp(filter_index, 0, static_cast<int>(names.size()) - 1)));
  }
  if (!proposed.empty()) d.selectFile(QString::fromStdString(proposed));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return Answer{d.selectedFiles().front().toStdString(), static_cast<int>(names.indexOf(d.selectedNameFilter()))};
}

}  // namespace

void pd::keep_file_dialogs_read_only() {
  static ReadOnlyFileDialogs* filter = nullptr;
  if (filter || !qApp) return;
  filter = new ReadOnlyFileDialogs;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

void test_ShowFileDialogs(bool on) { g_show_real = on; }

std::optional<std::string> dlg_GetFileName(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                                           int filter_index, const std::string& start_folder,
                                           const std::string& proposed_name, unsigned flags) {
  std::error_code ec;
  std::string folder = start_folder.empty() ? fs::current_path(ec).string() : start_folder;
  std::string proposed = proposed_name;
  for (;;) {
    auto a = ask_user(save, title, filters, filter_index, folder, proposed, (flags & fdf_newname) != 0);
    if (!a || a->text.empty()) return std::nullopt;
    fs::path p(a->text);
    if (p.is_relative()) p = fs::path(folder) / p;
    // A name without a point gets the chosen type's extension; only the file
    // name counts, so a point in a folder name does not stop it.
    if (p.filename().string().find('.') == std::string::npos && a->filter >= 0 &&
        a->filter < static_cast<int>(filters.size())) {
      std::string e = filter_ext(filters[static_cast<std::size_t>(a->filter)]);
      if (!e.empty()) p += "." + e;
    }
    p = p.lexically_normal();
    if (save && fs::exists(p, ec)) {
      // Closing the question keeps the file: only "Yes" replaces it.
      if (!pd::ask_yes_no(title, platform_text("replace_file", p.string()))) {
        proposed = p.filename().string();
        folder = p.parent_path().string();
        continue;
      }
    }
    return p.string();
  }
}

std::optional<std::string> dlg_GetFolderName(const std::string& title, const std::string& start_folder) {
  std::error_code ec;
  const std::string folder = start_folder.empty() ? fs::current_path(ec).string() : start_folder;
  std::string chosen;
  if (const CommonHook& h = pd::common_hook()) {
    CommonRequest rq;
    rq.kind = CommonRequest::folder;
    rq.title = title;
    rq.start_folder = folder;
    auto a = h(rq);
    if (!a) return std::nullopt;
    chosen = a->text;
  } else if (pd::is_offscreen() && !g_show_real) {
    pd::unanswered_common(title);
    return std::nullopt;
  } else {
    // A folder that does not exist yet can be typed: the caller makes it.
    QFileDialog d(pd::owner_widget(vpi_GetTaskWin()), QString::fromStdString(title), QString::fromStdString(folder));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    make_read_only(d);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    chosen = d.selectedFiles().front().toStdString();
  }
  if (chosen.empty()) return std::nullopt;
  fs::path p(chosen);
  if (p.is_relative()) p = fs::path(folder) / p;
  return p.lexically_normal().string();
}

std::optional<int> dlg_ChooseColor(int colour) {
  if (const CommonHook& h = pd::common_hook()) {
    CommonRequest rq;
    rq.kind = CommonRequest::colour;
    rq.title = "Colour";
    auto a = h(rq);
    if (!a) return std::nullopt;
    return a->colour;
  }
  if (pd::is_offscreen()) {
    pd::unanswered_common("Colour");
    return std::nullopt;
  }
  QColor c = QColorDialog::getColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF),
                                    pd::owner_widget(vpi_GetTaskWin()));
  if (!c.isValid()) return std::nullopt;
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

std::optional<Font> dlg_ChooseFont(const Font& font) {
  if (const CommonHook& h = pd::common_hook()) {
    CommonRequest rq;
    rq.kind = CommonRequest::font;
    rq.title = "Font";
    auto a = h(rq);
    if (!a) return std::nullopt;
    return a->font;
  }
  if (pd::is_offscreen()) {
    pd::unanswered_common("Font");
    return std::nullopt;
  }
  bool ok = false;
  QFont start = pd::qfont(font);
  start.setPointSize(font.size);
  QFont q = QFontDialog::getFont(&ok, start, pd::owner_widget(vpi_GetTaskWin()));
  if (!ok) return std::nullopt;
  Font f;
  f.face = q.family().toStdString();
  f.size = q.pointSize() > 0 ? q.pointSize() : font.size;
  f.style = (q.bold() ? fs_bold : 0) | (q.italic() ? fs_italic : 0) | (q.underline() ? fs_underline : 0);
  return f;
}
