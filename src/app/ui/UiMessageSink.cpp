#include "app/ui/UiMessageSink.h"

#include <chrono>

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <QVariant>

#include "app/ui/AppIcon.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/TipDlg.h"
#include "foundation/AppServices.h"
#include "foundation/TerminalText.h"

namespace {

// How often the window thread looks for handed-over boxes, and how often a
// waiting thread looks at the abort flag.
constexpr int kPollMilliseconds = 50;

// The property of a box ShowMessageBox made that keeps its text on one line,
// byte for byte (see OneLineOf).
constexpr const char* kOneLineProperty = "zembraxOneLine";

// The box's own icon; a box given none shows the sign of its kind: the
// question mark for a question, the information sign for a notice.
QMessageBox::Icon IconOf(const MessageRequest& request) {
  if (request.icon == MB_ICONNONE)
    return request.buttons == MsgButtons::Ok ? QMessageBox::Information : QMessageBox::Question;
  switch (request.icon) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

CUiMessageSink::CUiMessageSink(BoxFunction box, QObject* parent)
    : QObject(parent), m_Box(std::move(box)), m_pWindowThread(QThread::currentThread()) {
  m_Timer.setInterval(kPollMilliseconds);
  connect(&m_Timer, &QTimer::timeout, this, &CUiMessageSink::ServePending);
  m_Timer.start();
}

CUiMessageSink::~CUiMessageSink() { Close(); }

bool CUiMessageSink::OnWindowThread() const { return QThread::currentThread() == m_pWindowThread; }

int CUiMessageSink::Unattended(const MessageRequest& request) { return m_Stderr.Show(request); }

int CUiMessageSink::Show(const MessageRequest& request) {
  if (OnWindowThread()) {
    if (m_Box) return m_Box(request);
    return ShowMessageBox(request, BoxOwner());
  }
  auto pending = std::make_shared<Pending>();
  pending->request = request;
  std::unique_lock<std::mutex> lock(m_Mutex);
  if (m_bClosed) {
    lock.unlock();
    return Unattended(request);
  }
  m_Queue.push_back(pending);
  while (!pending->answered) {
    m_Answered.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds));
    if (pending->answered) break;
    // Not yet shown and the drawing is being stopped: the window thread may
    // be waiting for this thread to end, so the box is withdrawn.
    if (!pending->taken && (m_bClosed || g_bAbort.load())) {
      std::erase(m_Queue, pending);
      lock.unlock();
      return Unattended(request);
    }
  }
  return pending->answer;
}

void CUiMessageSink::ServePending() {
  if (!OnWindowThread() || m_bServing) return;
  m_bServing = true;
  for (;;) {
    std::shared_ptr<Pending> pending;
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      if (m_Queue.empty()) break;
      pending = m_Queue.front();
      m_Queue.pop_front();
      pending->taken = true;
    }
    const int answer = m_Box ? m_Box(pending->request) : ShowMessageBox(pending->request, BoxOwner());
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      pending->answer = answer;
      pending->answered = true;
    }
    m_Answered.notify_all();
  }
  m_bServing = false;
}

QWidget* CUiMessageSink::BoxOwner() const {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog != nullptr && dialog->isVisible() && !dialog->testAttribute(Qt::WA_DeleteOnClose) &&
      qobject_cast<CTipDlg*>(dialog) == nullptr)
    return dialog;
  return m_pOwner.data();
}

int CUiMessageSink::PendingCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return static_cast<int>(m_Queue.size());
}

void CUiMessageSink::Close() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bClosed = true;
  }
  m_Answered.notify_all();
  m_Timer.stop();
}

std::string CUiMessageSink::OneLineOf(const QMessageBox& box) {
  const QVariant line = box.property(kOneLineProperty);
  return line.isValid() ? line.toByteArray().toStdString() : OneLine(box.text().toStdString());
}

void CUiMessageSink::KeepNames(QMessageBox& box, const std::vector<std::string>& names) {
  const std::string text = box.text().toStdString();
  box.setProperty(kOneLineProperty, QByteArray::fromStdString(OneLine(text, names)));
  ShowNames(box, text, names);
}

void CUiMessageSink::ShowNames(QMessageBox& box, const std::string& text, const std::vector<std::string>& names) {
  // Plain text: a name holding what reads as a tag is not taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(WithNamesShown(text, names)));
}

int CUiMessageSink::ShowMessageBox(const MessageRequest& request, QWidget* parent) {
  // On the heap and watched: a box deleted with its owner is not deleted twice.
  QPointer<QMessageBox> box =
      new QMessageBox(IconOf(request), QString::fromStdString(request.caption), QString(), QMessageBox::NoButton, parent);
  box->setWindowIcon(ZembraxAppIcon());
  ShowNames(*box, request.text, request.names);
  box->setProperty(kOneLineProperty, QByteArray::fromStdString(OneLine(request.text, request.names)));
  box->setWindowModality(request.taskModal ? Qt::ApplicationModal : Qt::WindowModal);
  switch (request.buttons) {
    case MsgButtons::Ok:
      box->setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Yes);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
  }
  const int pressed = RunModal(*box);
  const int answer = box.isNull() ? QMessageBox::NoButton : pressed;
  delete box.data();
  switch (answer) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return request.buttons == MsgButtons::Ok ? IDOK : IDCANCEL;
  }
}
