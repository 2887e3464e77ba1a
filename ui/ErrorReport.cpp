#include "ErrorReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>

QString ApplicationTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

namespace {

std::function<void(const QString &)> &errorSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

} // namespace

void ShowErrorsIn(std::function<void(const QString &text)> sink) { errorSink() = std::move(sink); }

void ShowErrorBox(const QString &message)
{
    if (errorSink()) {
        errorSink()(ErrorBoxText(message));
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok);
    box.exec();
}

QString ErrorText(const std::exception &error) { return QString::fromUtf8(error.what()); }

void ReportErrorLater(const std::exception &error)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [message = ErrorText(error)] { ShowErrorBox(message); }, Qt::QueuedConnection);
}
