// No file dialog of the program deletes, renames or makes a file or folder:
// the program's own file and folder dialogs and the ones Qt opens itself (the
// print dialog's file choice) are all tried, with every question answered "Yes".
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/dialog.h"
#include "platform/testhooks.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> listing(const fs::path& root) {
  std::set<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(root)) names.insert(fs::relative(e.path(), root).string());
  return names;
}

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Every way the dialog offers to change the folder it shows: the Delete key and
// the Delete entry on the folder KURS, renaming in place, moving SEG1.PCT into
// KURS by a drop, the New Folder button and entry.
void try_to_change(QFileDialog* d, const fs::path& root) {
  auto* model = d->findChild<QFileSystemModel*>();
  auto* list = d->findChild<QListView*>("listView");
  ASSERT_TRUE(model && list);
  QElapsedTimer loading;
  loading.start();
  while (model->rowCount(model->index(q(root))) == 0 && loading.elapsed() < 5000) QApplication::processEvents();
  const QPersistentModelIndex kurs = model->index(q(root / "KURS"));
  const QPersistentModelIndex file = model->index(q(root / "SEG1.PCT"));
  ASSERT_TRUE(kurs.isValid());
  list->selectionModel()->select(kurs, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->setCurrentIndex(kurs);
  for (auto* s : d->findChildren<QShortcut*>()) {
    if (s->key() == QKeySequence(QKeySequence::Delete)) emit s->activated();
  }
  for (const char* name : {"qt_delete_action", "qt_rename_action", "qt_new_folder_action"}) {
    if (auto* a = d->findChild<QAction*>(name)) a->trigger();
  }
  if (auto* b = d->findChild<QToolButton*>("newFolderButton")) b->click();
  model->setData(kurs, "KURS2");
  if (file.isValid()) {
    model->setData(file, "SEG2.PCT");
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(q(root / "SEG1.PCT"))});
    model->dropMimeData(&drop, Qt::MoveAction, -1, -1, kurs);
  }
  QApplication::processEvents();
}

struct Case {
  const char* what;
  std::function<void(const fs::path& root)> open;
};

TEST(FileDialogs, DeleteRenameOrMakeNothing) {
  const std::vector<FileFilter> pictures = {{"Pictures", "*.PCT"}};
  const Case cases[] = {
      {"open", [&](const fs::path& r) { EXPECT_FALSE(dlg_GetFileName(false, "Open", pictures, 0, r.string(), "", 0)); }},
      {"save as", [&](const fs::path& r) { EXPECT_FALSE(dlg_GetFileName(true, "Save as", pictures, 0, r.string(), "X", 0)); }},
      {"folder", [](const fs::path& r) { EXPECT_FALSE(dlg_GetFolderName("Folder", r.string())); }},
      {"Qt's own", [](const fs::path& r) { EXPECT_TRUE(QFileDialog::getSaveFileName(nullptr, "Print to file", q(r)).isEmpty()); }},
  };
  test_ShowFileDialogs(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = fs::temp_directory_path() / ("tarvek-filedlg-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "KURS");
    std::ofstream(root / "SEG1.PCT") << "picture\n";
    std::ofstream(root / "KURS" / "COURSE.LSK") << "sequence\n";
    const auto before = listing(root);

    // Every question the dialog asks is answered "Yes".
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (auto* b = box->button(QMessageBox::Yes)) b->click();
        else box->accept();
      }
    });
    yes.start(10);
    bool tried = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (d) {
        tried = true;
        try_to_change(d, root);
        d->reject();
      }
    });
    c.open(root);
    yes.stop();
    EXPECT_TRUE(tried) << "no file dialog shown";
    EXPECT_EQ(listing(root), before);
    fs::remove_all(root);
  }
  test_ShowFileDialogs(false);
}

}  // namespace
