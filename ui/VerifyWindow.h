#pragma once

#include "CodeReading.h"
#include "LiveLabel.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTimer;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QWidget;

// The person data of the main window, or nothing while it is incomplete.
using PersonSource = std::function<std::optional<reading::PersonQuery>()>;

// "Verifica codice fiscale": checks and decodes any code typed or pasted into
// it, as one types. It keeps nothing once closed.
class VerifyWindow : public QDialog
{
    Q_OBJECT

public:
    explicit VerifyWindow(QWidget *parent = nullptr);
    ~VerifyWindow() override;

    // As if pasted into the code field, and judged at once.
    void setCode(const QString &code);

    // Offers the comparison with the person data that source gives.
    void setPersonSource(PersonSource source);
    // The person data changed: compares again when the comparison is on.
    void refreshComparison();

    QLineEdit *codeField;
    QPushButton *copyWrittenButton;
    QFrame *verdictPanel;
    QLabel *verdictIcon;
    LiveLabel *verdictLabel;
    QLabel *codeView;
    QLabel *findingsLabel;
    QGroupBox *decodedBox;
    QLabel *kindValue;
    QLabel *sexValue;
    QLabel *birthDateValue;
    QLabel *placeValue;
    QLabel *periodsValue;
    QLabel *omocodeValue;
    QLineEdit *normalizedField;
    QPushButton *copyButton;
    QPushButton *variantsButton;
    QListWidget *variantsList;
    QPushButton *copyVariantsButton;
    QCheckBox *comparisonCheck;
    QFrame *comparisonPanel;
    QLabel *comparisonSummary;
    // Surname, name, date, sex, place: the state in words, and the hint.
    std::array<QLabel *, 5> comparisonStates{};
    std::array<QLabel *, 5> comparisonHints{};
    // What was last copied, said aloud as well.
    LiveLabel *statusLine;
    QScrollArea *scrollArea;
    QPushButton *closeButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void showReading();
    void showEmpty();
    void showIncomplete(const reading::CheckResult &check);
    void showVerdict(const reading::DecodedCode &decoded);
    void showDecoded(const reading::DecodedCode &decoded);
    void showVariants();
    void showComparison();
    void copyNormalized();
    void copyWritten();
    void copySelectedVariants();
    void copy(const QStringList &codes, const QString &said = {});
    void fitToScreen();
    bool judged(const reading::CheckResult &check) const;

    PersonSource m_personSource;
    QWidget *m_content;
    QWidget *m_personRows;
    QWidget *m_comparisonRows;
    // Typing is over (Enter, the focus left, a code given whole): an
    // incomplete code is judged.
    bool m_finished = false;
    bool m_judged = false;
    bool m_fitQueued = false;
    // The verdict last said to a screen reader, so that each change is said
    // once.
    QString m_announcedVerdict;
    // Once a judged code has stayed as it is for a moment, the reasons and
    // what the code says are said with the verdict, once for each reading.
    QTimer *m_readingSettled;
    QString m_toldReading;
    QString m_pendingFindings;
    void tellReading();
};
