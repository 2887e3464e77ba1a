// The list of places in use: taking in a newer official list from the
// window, going back to the shipped one, and saying in the About panel which
// is in use.
#include "Calcod1.h"

#include "ArchiveError.h"
#include "ComuneList.h"
#include "ComuneRegister.h"
#include "ErrorReport.h"
#include "ListInUse.h"
#include "PlaceStore.h"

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
    const QString day = QString::fromStdString(isoDay);
    return day.size() == 10 ? day.mid(8, 2) + u'/' + day.mid(5, 2) + u'/' + day.left(4) : day;
}

} // namespace

void TForm1::SetUpPlaces()
{
    m_shippedRegister = m_folders.Register;
    UpdatePlacesAction = new QAction(u"Aggiorna elenco dei comuni…"_s, this);
    connect(UpdatePlacesAction, &QAction::triggered, this, guarded([this](bool) {
        const QString file = QFileDialog::getOpenFileName(
            this, u"Aggiorna elenco dei comuni"_s, {}, u"Archivio dei comuni ANPR (*.csv);;Tutti i file (*)"_s);
        if (!file.isEmpty())
            UpdatePlacesFrom(file);
    }));
    ResetPlacesAction = new QAction(u"Torna all'elenco dei comuni fornito"_s, this);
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
    const places::ListOrigin &origin = kept ? *kept : places::ShippedOrigin();
    const QString source = QString::fromStdString(origin.source);
    PlacesLabel->setText(origin.shipped ? u"Comuni al %1 (ANPR, ISTAT)"_s.arg(dayText(origin.asOf))
                                        : u"Comuni al %1, da %2"_s.arg(dayText(origin.asOf), source));
    PlacesLabel->setToolTip(u"Elenco dei comuni in uso: %1"_s.arg(source));
    PlacesLabel->setAccessibleName(PlacesLabel->text());
    ResetPlacesAction->setEnabled(!origin.shipped);
}

void TForm1::UpdatePlacesFrom(const QString &file)
{
    try {
        const archive::ImportSummary summary
            = archive::ImportArchive(file.toStdString(), m_folders.Places, m_folders.Portable);
        m_folders.Register = m_folders.Places;
        ReloadComuneList();
        auto *box = new QMessageBox(QMessageBox::Information, u"Elenco dei comuni"_s,
            u"Elenco dei comuni aggiornato al %1: %2 comuni, %3 nuovi."_s.arg(dayText(summary.asOf))
                .arg(summary.codes)
                .arg(summary.added),
            QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    } catch (const archive::ArchiveError &error) {
        // Nothing changed: the list and the register in use stay.
        ReportErrorLater(std::runtime_error("Elenco dei comuni non aggiornato: " + std::string(error.what())));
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
    std::vector<std::string> entries;
    LoadComuneList(entries, m_folders.Register);
    const QSignalBlocker blocker(ComboBox1);
    m_comuneModel->setEntries(std::move(entries));
    ComboBox1->setCurrentIndex(-1);
}
