// The list of places in use: taking in a newer official list from the
// window, going back to the shipped one, and saying in the About panel which
// is in use.
#include "Calcod1.h"

#include "Archive.h"
#include "ArchiveError.h"
#include "ComuneList.h"
#include "ComuneRegister.h"
#include "Dates.h"
#include "ErrorReport.h"
#include "ListExport.h"
#include "ListInUse.h"
#include "PlaceStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

QString dayText(const std::string &isoDay)
{
    // "2024-05-31" as the window writes dates: 31/05/2024.
    const auto day = places::ParseDate(isoDay, places::DateForm::Iso);
    return QString::fromStdString(day ? places::DateText(*day) : isoDay);
}

} // namespace

void TForm1::SetUpPlaces()
{
    m_shippedRegister = m_folders.Register;
    UpdatePlacesAction = new QAction(tr("Aggiorna elenco dei comuni…"), this);
    connect(UpdatePlacesAction, &QAction::triggered, this, guarded([this](bool) {
        const QString file = QFileDialog::getOpenFileName(this, tr("Aggiorna elenco dei comuni"), {},
            FileFilter(archive::NameFilter) + u";;"_s + tr("Tutti i file") + u" (*)"_s);
        if (!file.isEmpty())
            UpdatePlacesFrom(file);
    }));
    ResetPlacesAction = new QAction(tr("Torna all'elenco dei comuni fornito"), this);
    connect(ResetPlacesAction, &QAction::triggered, this, guarded([this](bool) { ResetPlaces(); }));
    Panel1->addAction(UpdatePlacesAction);
    Panel1->addAction(ResetPlacesAction);
    Panel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    GroupBox1->addAction(UpdatePlacesAction);
    GroupBox1->addAction(ResetPlacesAction);
    GroupBox1->setContextMenuPolicy(Qt::ActionsContextMenu);

    PlacesLabel = new QLabel(Panel1);
    PlacesLabel->setGeometry(4, 173, 225, 11);
    QFont small = PlacesLabel->font();
    small.setPixelSize(9);
    PlacesLabel->setFont(small);
    PlacesLabel->setAlignment(Qt::AlignCenter);
}

void TForm1::ShowPlacesOrigin()
{
    // At start the list taken in is not read yet: its first line says enough.
    const std::optional<places::ListOrigin> kept = archive::ImportedOrigin(m_folders.Places);
    m_listedStamp = archive::ImportedListStamp(m_folders.Places);
    const places::ListOrigin &origin = kept ? *kept : places::ShippedOrigin();
    const QString source = QString::fromStdString(origin.source);
    PlacesLabel->setText(origin.shipped ? tr("Comuni al %1 (ANPR, ISTAT)").arg(dayText(origin.asOf))
                                        : tr("Comuni al %1, da %2").arg(dayText(origin.asOf), source));
    PlacesLabel->setToolTip(tr("Elenco dei comuni in uso: %1").arg(source));
    PlacesLabel->setAccessibleName(PlacesLabel->text());
    ResetPlacesAction->setEnabled(!origin.shipped);
}

void TForm1::UpdatePlacesFrom(const QString &file, bool takeOlder)
{
    try {
        const archive::ImportSummary summary
            = archive::ImportArchive(file.toStdU16String(), m_folders.Places, m_folders.Portable, takeOlder);
        m_folders.Register = m_folders.Places;
        ReloadComuneList();
        QString said = tr("Elenco dei comuni aggiornato al %1: %2 comuni, %3 nuovi.")
                           .arg(dayText(summary.asOf))
                           .arg(summary.codes)
                           .arg(summary.added);
        if (summary.kept > 0) {
            QStringList codes;
            for (const std::string &code : summary.keptCodes)
                codes << QString::fromStdString(code);
            said += summary.kept == 1
                ? tr(" Il codice %1, che l'archivio non ha, resta con i suoi periodi.").arg(codes.join(u", "_s))
                : tr(" I codici %1, che l'archivio non ha, restano con i loro periodi.").arg(codes.join(u", "_s));
        }
        auto *box = new QMessageBox(QMessageBox::Information, tr("Elenco dei comuni"), said, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    } catch (const archive::OlderArchive &older) {
        // Asked, without stopping the window; nothing changes unless confirmed.
        auto *box = new QMessageBox(QMessageBox::Question, tr("Elenco dei comuni"),
            tr("L'archivio è al %1, più vecchio dell'elenco dei comuni in uso, al %2. Prenderlo lo stesso?")
                .arg(dayText(older.asOf()), dayText(older.inUse())),
            QMessageBox::Yes | QMessageBox::No, this);
        box->setDefaultButton(QMessageBox::No);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box->button(QMessageBox::Yes), &QAbstractButton::clicked, this,
            guarded([this, file](bool) { UpdatePlacesFrom(file, true); }));
        box->open();
    } catch (const archive::ArchiveError &error) {
        // Nothing changed: the list and the register in use stay.
        ReportErrorLater(std::runtime_error(
            tr("Elenco dei comuni non aggiornato: %1").arg(QString::fromUtf8(error.what())).toStdString()));
    }
}

void TForm1::ResetPlaces()
{
    archive::ResetPlaces(m_folders.Places, m_folders.Portable);
    m_folders.Register = m_shippedRegister;
    ReloadComuneList();
}

void TForm1::ReloadComuneList()
{
    ShowPlacesOrigin();
    std::vector<TComuneRecord> records;
    LoadComuneList(records, m_folders.Register);
    const QSignalBlocker blocker(ComboBox1);
    m_comuneModel->setRecords(std::move(records));
    ComboBox1->setCurrentIndex(-1);
}

bool TForm1::PlacesTakenInElsewhere() const { return archive::ImportedListStamp(m_folders.Places) != m_listedStamp; }

void TForm1::TakeInListOfElsewhere(const std::string &pickedCode)
{
    const std::optional<places::ListOrigin> kept = archive::ImportedOrigin(m_folders.Places);
    m_folders.Register = kept ? m_folders.Places : m_shippedRegister;
    places::UseList(nullptr);
    if (kept)
        archive::UseImportedPlaces(m_folders.Places);
    ReloadComuneList();
    for (int row = 0; row < m_comuneModel->rowCount(); ++row)
        if (m_comuneModel->code(row) == pickedCode) {
            const QSignalBlocker blocker(ComboBox1);
            ComboBox1->setCurrentIndex(row);
            break;
        }
    const places::ListOrigin &origin = kept ? *kept : places::ShippedOrigin();
    auto *box = new QMessageBox(QMessageBox::Information, tr("Elenco dei comuni"),
        tr("Un altro programma ha preso un altro elenco dei comuni, al %1: la finestra ora usa quello.")
            .arg(dayText(origin.asOf)),
        QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
