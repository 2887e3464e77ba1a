#pragma once

#include "CodeReading.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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

    // As if pasted into the code field.
    void setCode(const QString &code);

    // Offers the comparison with the person data that source gives.
    void setPersonSource(PersonSource source);
    // The person data changed: compares again when the comparison is on.
    void refreshComparison();

    QLineEdit *codeField;
    QFrame *verdictPanel;
    QLabel *verdictIcon;
    QLabel *verdictLabel;
    QLabel *codeView;
    QLabel *findingsLabel;
    QGroupBox *decodedBox;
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
    QGroupBox *comparisonBox;
    QLabel *comparisonSummary;
    // Surname, name, date, sex, place: the state in words, and the hint.
    std::array<QLabel *, 5> comparisonStates{};
    std::array<QLabel *, 5> comparisonHints{};
    QPushButton *closeButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void showReading();
    void showVerdict(const reading::DecodedCode &decoded);
    void showDecoded(const reading::DecodedCode &decoded);
    void showVariants();
    void showComparison();
    void copyNormalized();
    void copySelectedVariants();

    PersonSource m_personSource;
    QWidget *m_comparisonRows;
};
