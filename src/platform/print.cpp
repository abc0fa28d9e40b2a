// Print jobs on Qt's printer (a real printer or a PDF file).
#include "platform/print.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/detail.h"
#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/texts.h"

namespace {

// Runs print jobs as windows: a job is a window handle with a painter on the one shared QPrinter.
// dlg_PrintSetup or print_SetOutputFile settles where the output goes, print_StartJob applies that
// and opens the painter, and print_EndJob or print_AbortJob closes it. As the printer is shared,
// its settings carry over from one job to the next. Page and clip calls belong between start and
// end; for an unknown job they do nothing.
QPrinter& printer() {
  static QPrinter p(QPrinter::HighResolution);
  return p;
}
// While set, it wins over the printer and the dialog's choice; accepting the Qt dialog clears it.
std::string g_pdf;  // explicit PDF output
bool g_setup_done = false;

struct Job {
  // On the heap, so that the plain pointer given to set_external_painter stays good when the Job
  // moves into the map.
  std::unique_ptr<QPainter> painter;
  int pages = 0;
};
std::map<Win, Job>& jobs() {
  static std::map<Win, Job> j;
  return j;
}

// False when the job has nowhere to go: nothing was set up and the system has no printer.
bool configure(const std::string& job_name) {
  QPrinter& p = printer();
  p.setDocName(QString::fromStdString(job_name));
  if (!g_pdf.empty()) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(g_pdf));
    return true;
  }
  // After a setup the printer still holds the choice made there. A native printer without a name
  // does not count, and the system's default is tried instead.
  if (g_setup_done && (p.outputFormat() == QPrinter::PdfFormat || !p.printerName().isEmpty())) return true;
  if (QPrinterInfo::defaultPrinter().isNull()) return false;
  p.setOutputFormat(QPrinter::NativeFormat);
  p.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  return true;
}

// The print dialog is Qt's own: its texts come in the language that the
// texts' "qt_language" names (a code such as "de"), where Qt has them.
void use_qt_language() {
  static std::unique_ptr<QTranslator> current;
  static std::string code;
  const std::string want = platform_text("qt_language");
  if (want == code) return;
  // Remembered even if loading fails below, so a language that Qt lacks is not looked up at every
  // dialog.
  code = want;
  // The old translator is taken out before it is deleted; if the new one cannot be loaded, Qt's
  // built-in texts remain.
  if (current) QCoreApplication::removeTranslator(current.get());
  current.reset();
  auto t = std::make_unique<QTranslator>();
  if (t->load(QString::fromStdString("qtbase_" + want), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(t.get());
    current = std::move(t);
  }
}

}  // namespace

namespace pd {
int printer_attr(Win w, int attr) {
  QPrinter& p = printer();
  (void)w;
  switch (attr) {
    case attr_printer_hres:
    case attr_printer_vres: return p.resolution();
    // The paint rectangle leaves out the margins; in device pixels, 8 inches at 1200 dpi are 9600.
    case attr_printer_width: return p.pageLayout().paintRectPixels(p.resolution()).width();
    case attr_printer_height: return p.pageLayout().paintRectPixels(p.resolution()).height();
    default: return 0;
  }
}
}  // namespace pd

bool dlg_PrintSetup(const std::string& proposed_pdf) {
  if (const CommonHook& h = pd::common_hook()) {
    CommonRequest rq;
    rq.kind = CommonRequest::print_setup;
    rq.title = "Print";
    rq.proposed_name = proposed_pdf;
    auto a = h(rq);
    // No answer from the hook counts as Cancel and leaves the settings as they were.
    if (!a) return false;
    if (!a->text.empty()) g_pdf = a->text;
    g_setup_done = true;
    return true;
  }
  if (pd::is_offscreen()) {  // nobody could answer it
    pd::unanswered_common("Print");
    return false;
  }
  QPrinter& p = printer();
  // Without a printer, or after printing to a file, the dialog offers the
  // proposed PDF file; the dialog asks before it replaces an existing file.
  const bool to_file = QPrinterInfo::defaultPrinter().isNull() || (g_setup_done && p.outputFormat() == QPrinter::PdfFormat);
  if (!proposed_pdf.empty() && to_file) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(proposed_pdf));
  }
  use_qt_language();
  // The dialog works on the shared printer itself, so what the user accepts is there for the next
  // job.
  QPrintDialog d(&p, pd::owner_widget(vpi_GetTaskWin()));
  d.setOption(QAbstractPrintDialog::PrintToFile, true);
  bool ok = d.exec() == QDialog::Accepted;
  if (ok) {
    g_setup_done = true;
    // Otherwise configure would go on sending the output to the earlier file.
    g_pdf.clear();
  }
  return ok;
}

void print_SetOutputFile(const std::string& pdf_path) { g_pdf = pdf_path; }

void print_SetClip(Win job, Rct device) {
  auto it = jobs().find(job);
  if (it == jobs().end() || !it->second.painter->isActive()) return;
  QPainter& p = *it->second.painter;
  // An empty or reversed rectangle switches clipping off instead of hiding everything.
  if (device.right <= device.left || device.bottom <= device.top) {
    p.setClipping(false);
    return;
  }
  p.setClipRect(QRect(device.left, device.top, device.right - device.left, device.bottom - device.top));
}

Win print_StartJob(const std::string& job_name) {
  // Must come before the painter begins, since a QPrinter's output cannot be changed during a job.
  if (!configure(job_name)) return 0;
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer())) return 0;
  Win w = pd::add(w_print, 0, {}, 0, nullptr, nullptr);
  pd::set_external_painter(w, painter.get());
  Job j;
  j.painter = std::move(painter);
  jobs()[w] = std::move(j);
  // Also serves a job window that is destroyed without print_EndJob: the painter is ended here
  // before it is freed. After print_EndJob it is already inactive and only the entry goes.
  pd::add_on_destroy(w, [w] {
    auto it = jobs().find(w);
    if (it == jobs().end()) return;
    if (it->second.painter->isActive()) it->second.painter->end();
    jobs().erase(it);
  });
  return w;
}

void print_StartPage(Win job) {
  auto it = jobs().find(job);
  if (it == jobs().end()) return;
  // Beginning the painter has already opened the first page, so three calls make two page breaks.
  if (it->second.pages++ > 0) printer().newPage();
}

// Nothing to do: the next newPage or the end of the job closes the page.
void print_EndPage(Win) {}

void print_EndJob(Win job) {
  auto it = jobs().find(job);
  if (it == jobs().end()) return;
  // The window lets go of the painter before it ends, because win_Destroy then frees it through
  // the destroy handler; IT is not valid after that.
  pd::set_external_painter(job, nullptr);
  it->second.painter->end();
  win_Destroy(job);
}

void print_AbortJob(Win job) {
  auto it = jobs().find(job);
  if (it == jobs().end()) return;
  // Aborts the output first; the usual end then cleans up the painter and the window.
  printer().abort();
  print_EndJob(job);
}
