// Tones and outside processes.
#include "platform/services.h"

#include <QApplication>
#include <QProcess>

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
  if (!pd::is_offscreen() && duration_ms > 0) QApplication::beep();
}

std::vector<Tone> test_Tones() { return tones(); }
void test_ClearTones() { tones().clear(); }

bool vpi_CreateProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  auto* p = new QProcess(qApp);
  QStringList a;
  for (auto& s : args) a << QString::fromStdString(s);
  if (!folder.empty()) p->setWorkingDirectory(QString::fromStdString(folder));
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(p, &QProcess::finished, p, [p](int, QProcess::ExitStatus) {
    p->deleteLater();
    if (Win t = vpi_GetTaskWin()) pd::deliver_trapped(t, ev::endapplication());
  });
  p->start(QString::fromStdString(program), a);
  if (!p->waitForStarted(10000)) {
    p->deleteLater();
    return false;
  }
  return true;
}

std::vector<Win> test_AllWindows() { return pd::all_windows(); }
