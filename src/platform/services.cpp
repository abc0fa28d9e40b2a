// Tones and outside processes.
#include "platform/services.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "platform/detail.h"
#include "platform/testhooks.h"

namespace {
std::vector<Tone>& tones() {
  static std::vector<Tone> t;
  return t;
}
}  // namespace

void sound_Tone(int freq_hz, int duration_ms) {
  tones().push_back(Tone{freq_hz, duration_ms});
  // The beep has neither pitch nor length of its own: a tone of 440 Hz for 200 ms and one of 880
  // Hz for 50 ms sound alike, and differ only in the record.
  if (!pd::is_offscreen() && duration_ms > 0) QApplication::beep();
}

std::vector<Tone> test_Tones() { return tones(); }
void test_ClearTones() { tones().clear(); }

long vpi_CreateProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                       int limit_ms) {
  static long counter = 0;
  auto* p = new QProcess(qApp);
  QStringList a;
  for (auto& s : args) a << QString::fromStdString(s);
  if (!folder.empty()) p->setWorkingDirectory(QString::fromStdString(folder));
  p->setProcessChannelMode(QProcess::MergedChannels);
  const long id = ++counter;
  // Shared by the two handlers below, which both append to it and outlive this call.
  auto output = std::make_shared<std::string>();
  constexpr std::size_t kKept = 64 * 1024;
  QObject::connect(p, &QProcess::readyRead, p, [p, output] {
    QByteArray b = p->readAll();
    // Output past the limit is still read, then dropped. With 65000 bytes kept and 1000 arriving,
    // 536 are added, which makes 65536.
    if (output->size() < kKept) output->append(b.constData(), std::min<std::size_t>(b.size(), kKept - output->size()));
  });
  QObject::connect(p, &QProcess::finished, p, [p, id, output](int code, QProcess::ExitStatus status) {
    // Fetches what came in after the last readyRead, before the process object is let go.
    QByteArray rest = p->readAll();
    if (output->size() < kKept) output->append(rest.constData(), std::min<std::size_t>(rest.size(), kKept - output->size()));
    p->deleteLater();
    Event e = ev::endapplication();
    e.data = id;
    e.id = status == QProcess::NormalExit ? code : -1;
    e.text = *output;
    // Looked up when the program ends, since the task window may have closed meanwhile; then no
    // event is delivered.
    if (Win t = vpi_GetTaskWin()) pd::deliver_trapped(t, e);
  });
  p->start(QString::fromStdString(program), a);
  // Blocks the caller for up to 10 seconds. A failed start has already used up its number.
  if (!p->waitForStarted(10000)) {
    p->deleteLater();
    return 0;
  }
  if (limit_ms > 0) {
    // The timer is a child of the process object and goes with it, so it cannot fire for a deleted
    // process.
    auto* timer = new QTimer(p);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, p, [p] { p->kill(); });
    timer->start(limit_ms);
  }
  return id;
}

std::vector<Win> test_AllWindows() { return pd::all_windows(); }
