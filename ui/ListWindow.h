#pragma once

#include "ListLoader.h"

#include <QWidget>

#include <functional>
#include <vector>

class ListFilter;
class ListModel;
class QAction;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// "Verifica elenco": every row of a spreadsheet or CSV file with the verdict
// on its code, a filter, and the file written back with the verdicts.
class ListWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows a code in the verification window.
    using CodeOpener = std::function<void(const QString &code)>;
    // Shows a person in the main window, the place still to choose.
    using PersonOpener = std::function<void(const reading::PersonQuery &person)>;

    explicit ListWindow(QWidget *parent = nullptr);
    ~ListWindow() override;

    // Reads the file in the background; the rows show as they come. file is
    // named as the system names it (FileNames.h).
    void open(const QByteArray &file);
    void open(const QString &path);
    void setCodeOpener(CodeOpener opener);
    void setPersonOpener(PersonOpener opener);
    // Reads the file again, computing each person's code ("Calcola i codici").
    void computeCodes();
    bool isLoading() const;

    // The file as read plus the verdict columns: CSV in the file's own form,
    // or .xlsx by the extension. Throws std::runtime_error naming the file.
    void exportTo(const QString &path, bool onlyShown) const;

    // "12.480 righe: 12.301 valide, 95 con note, 84 non valide".
    static QString summaryText(const list::Counts &counts);
    // "1.250 persone: 1.238 codici calcolati, 12 non calcolabili".
    static QString computedSummaryText(const list::Counts &counts);

    QLabel *summaryLabel;
    QLabel *messageLabel;
    QProgressBar *progressBar;
    QPushButton *cancelButton;
    QComboBox *showCombo;
    QComboBox *codeColumnCombo;
    QCheckBox *comparisonCheck;
    QPushButton *computeButton;
    // How the file is read, each choice reading it again.
    QComboBox *sheetCombo;
    QSpinBox *headerRowSpin; // 0: found
    QComboBox *delimiterCombo;
    QComboBox *encodingCombo;
    QPushButton *exportButton;
    QAction *exportAllAction;
    QAction *exportShownAction;
    QAction *openAction;
    QTableView *table;
    QPushButton *closeButton;
    ListModel *model;
    ListFilter *filter;

signals:
    // The reading ended: the whole file read, cancelled, or stopped by a fault.
    void loadFinished();

private:
    void createControls();
    void start(std::optional<int> codeColumn, bool compute = false);
    void setShowTexts(bool computed);
    void headRead(const ListHead &head);
    void rowsRead(std::shared_ptr<const list::RowBatch> batch, double progress);
    void readingFailed(const QString &message);
    void readingEnded(bool cancelled);
    void codeColumnChosen(int column);
    void showSummary();
    void openRow(const QModelIndex &index);
    void chooseExport(bool onlyShown);
    void chooseFile();

    ListLoader m_loader;
    ListHead m_head;
    CodeOpener m_opener;
    PersonOpener m_personOpener;
    bool m_columnsSized = false;
    QTimer *m_showProgress;
    int m_progress = 0;
    std::size_t m_blankRows = 0;
    tables::Options m_readOptions;
    std::vector<QWidget *> m_sheetControls;
    std::vector<QWidget *> m_textControls;
    void readAgain();
    void sheetsFound(const QStringList &names);
};

// Opens files dropped on window in a list window, named as the system names
// them; fields that take text dropped on them keep doing so.
void AcceptListDrops(QWidget *window, std::function<void(const QByteArray &file)> open);
