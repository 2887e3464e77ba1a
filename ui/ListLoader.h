#pragma once

#include "ListRows.h"
#include "TableReader.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// What the reader found at the top of a file: the columns, and which holds
// the code.
struct ListHead
{
    QByteArray file; // as the system names it (FileNames.h)
    QString path;    // the same name, to show
    QStringList header; // a name per column; made up when the file has no header row
    bool hasHeader = false;
    int codeColumn = 0;
    qint64 fileSize = 0;
    tables::Format format = tables::Format::Delimited;
    tables::Dialect dialect;    // for writing the file back alike
    bool hasCodes = false;      // the reader found a column of codes
    bool hasPersons = false;    // the file has every column of a person
    bool computing = false;     // the rows come with codes computed from their persons
    std::size_t headerLine = 0; // 0 without a header
    QString sheet;              // the sheet read, for a workbook
    // The rows above the header, for the export to keep: their cells, and a
    // delimited file's lines as they stand.
    std::vector<std::vector<std::string>> titleCells;
    std::vector<std::string> titleSources;
};

// Reads and checks a list on a thread of its own and hands the rows over in
// batches, so that the window stays responsive however long the file.
class ListLoader : public QObject
{
    Q_OBJECT

public:
    explicit ListLoader(QObject *parent = nullptr);
    // Cancels a reading in progress and waits for its thread.
    ~ListLoader() override;

    // codeColumn: the column to check, or the one the reader finds.
    // file: as the system names it (FileNames.h).
    void start(const QByteArray &file, std::optional<int> codeColumn = std::nullopt);
    // Reads the file again and computes each row's code from its person.
    void startComputing(const QByteArray &file);
    // How the next readings read: the sheet, the header row, the delimiter
    // and the encoding (the column is start's).
    void setReadOptions(const tables::Options &options) { m_options = options; }
    // Stops delivering at once; the thread ends on its own at its next row.
    void cancel();
    bool isRunning() const;

signals:
    void opened(const ListHead &head);
    // progress from 0 to 1, by the bytes read.
    void rowsRead(std::shared_ptr<const list::RowBatch> batch, double progress);
    // A workbook's sheets, once its rows are read (an .ods says them only
    // after its whole content); sent before finished.
    void sheetsFound(const QStringList &names);
    // Rows with every cell empty, left out of the list; sent before finished.
    void blankRowsCounted(std::size_t rows);
    // The message names the file, and the line or cell when there is one.
    void failed(const QString &message);
    void finished(bool cancelled);

private:
    using Flag = std::shared_ptr<std::atomic<bool>>;
    void launch(const QByteArray &file, std::optional<int> codeColumn, bool compute);
    void run(const QByteArray &file, const tables::Options &options, std::optional<int> codeColumn, bool compute,
        int generation, const Flag &cancelled);

    struct Run
    {
        QThread *thread;
        Flag cancelled;
    };
    std::vector<Run> m_runs;
    bool m_running = false;
    tables::Options m_options;
    // What a reading cancelled and replaced still sends arrives after its
    // end; its number tells it apart.
    int m_generation = 0;
};
