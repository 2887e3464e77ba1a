#include "Application.h"

#include "ErrorReport.h"
#include "FileSizeLimit.h"
#include "Installation.h"
#include "Wording.h"

#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <exception>
#include <utility>

namespace {

// The texts of Qt's print dialog that Qt's Italian catalogue lacks (Qt 6.4),
// asked before that catalogue.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static constexpr std::array<std::pair<const char *, const char *>, 7> Texts = {{
            {"QPrintSettingsOutput", "Double Sided Printing"},
            {"QPrintSettingsOutput", "Off"},
            {"QPrintSettingsOutput", "Long side binding"},
            {"QPrintSettingsOutput", "Short side binding"},
            {"QPrintSettingsOutput", "Pages"},
            {"QPrintDialog", "Advanced"},
            {"QUnixPrintWidget", "Advanced"},
        }};
        static const std::array<QString, 7> Italian = {QStringLiteral("Stampa fronte-retro"), QStringLiteral("No"),
            QStringLiteral("Rilegatura sul lato lungo"), QStringLiteral("Rilegatura sul lato corto"),
            QStringLiteral("Pagine"), QStringLiteral("Avanzate"), QStringLiteral("Avanzate")};
        if (!context || !sourceText)
            return {};
        for (std::size_t i = 0; i < Texts.size(); ++i)
            if (qstrcmp(context, Texts[i].first) == 0 && qstrcmp(sourceText, Texts[i].second) == 0)
                return Italian[i];
        return {};
    }
};

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The name of the configuration folder, whatever the executable is called.
    setApplicationName(QStringLiteral(CALCOD_COMMAND));
    setApplicationVersion(QStringLiteral(CALCOD_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    setDesktopFileName(ApplicationId());
    // The icon is looked for once a window's first frame is painted (notify),
    // or after a few seconds whatever happens.
    QTimer::singleShot(3000, this, [this] { takeInstalledIcon(); });
#ifdef Q_OS_WIN
    // The faces the window is laid out in, which Windows lacks, come with the
    // program: the window looks the same on every system.
    const QDir fonts(applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &font : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(font));
    // The other windows and Qt's dialogs in the same face, at the system's
    // size: Wine, which has no Segoe UI, would draw them in a serif stand-in.
    QFont sans = QApplication::font();
    sans.setFamilies({QStringLiteral("Liberation Sans")});
    setFont(sans);
#endif
    // The program speaks Italian, the language of its code, and so do Qt's own
    // dialogs and buttons, unless a translation for the system's language is
    // compiled in (translations/calcod_<language>.ts).
    QTranslator shipped;
    if (!shipped.load(QLocale(), QStringLiteral("calcod"), QStringLiteral("_"), QStringLiteral(":/translations"))
        || !UseTranslation(shipped.filePath()))
        useQtTexts(QLocale(QLocale::Italian, QLocale::Italy));
    // The texts of the floors below from the same catalogue as the windows'.
    text::UseTranslation(
        [](const char *context, const char *text) { return QCoreApplication::translate(context, text).toStdString(); });
    // A position file written past the file-size limit is a full disk, shown
    // as such, not the end of the program.
    FailWritesPastFileSizeLimit();
}

bool TApplication::UseTranslation(const QString &file)
{
    auto *own = new QTranslator(this);
    if (!own->load(file)) {
        delete own;
        return false;
    }
    // A catalogue that names no language leaves Qt's texts in Italian.
    const QString language = own->language();
    useQtTexts(language.isEmpty() ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale(language));
    // The last installed is asked first.
    installTranslator(own);
    m_translators += own;
    return true;
}

void TApplication::useQtTexts(const QLocale &language)
{
    for (QTranslator *translator : std::exchange(m_translators, {})) {
        removeTranslator(translator);
        delete translator;
    }
    auto *qtTexts = new QTranslator(this);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTexts->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        installTranslator(qtTexts);
        m_translators += qtTexts;
    } else {
        delete qtTexts;
        qWarning("Traduzioni di Qt (qtbase_%s.qm) non trovate in %s: le finestre di Qt restano in inglese.",
            qPrintable(language.name().section(u'_', 0, 0)), qPrintable(folder));
    }
    if (language.language() == QLocale::Italian) {
        auto *missing = new MissingQtTexts(this);
        installTranslator(missing);
        m_translators += missing;
    }
}

// The installed icon, where the icon theme has it; Qt's own elsewhere. The
// desktop shows it beside the window, not in it, and finding it reads the
// whole icon theme, milliseconds on a desktop with many icons: not before the
// first frame.
void TApplication::takeInstalledIcon()
{
    if (std::exchange(m_iconTaken, true))
        return;
    setWindowIcon(QIcon::fromTheme(ApplicationId(), windowIcon()));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    const bool firstPaint = !m_iconAsked && event->type() == QEvent::Paint;
    // The window's handlers report their own errors; this catches what an
    // event override lets through.
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (firstPaint) {
            m_iconAsked = true;
            // After the rest of that frame.
            QTimer::singleShot(0, this, [this] { takeInstalledIcon(); });
        }
        return handled;
    } catch (const std::exception &error) {
        ReportErrorLater(error);
        return false;
    }
}
