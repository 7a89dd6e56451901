#pragma once

#include <QString>
#include <functional>

class QIODevice;
class TableSource;

// The exporter base: one run writes every record of the source into a stream.
// Events are plain function objects; an empty one is not called.
class TDataExport
{
public:
    virtual ~TDataExport() = default;

    const TableSource* dataSet() const { return m_dataSet; }
    void setDataSet(const TableSource* dataSet) { m_dataSet = dataSet; }
    bool exporting() const { return m_exporting; }
    int recordsWritten() const { return m_recordsWritten; }

    // Refuses an unusable source with an error, then runs BeginExport,
    // ExportRecords and EndExport. Errors of a step reach the caller; the
    // run is then abandoned without EndExport.
    void SaveToStream(QIODevice& stream);
    // Writes the whole file or nothing: an earlier file of that name is
    // replaced only when the run succeeded.
    virtual void SaveToFile(const QString& fileName);

    std::function<void(TDataExport&)> OnBeginExport;
    std::function<void(TDataExport&)> OnEndExport;
    // Setting cancel skips the record: it is neither written nor counted.
    std::function<void(TDataExport&, bool& cancel)> BeforeWriteRecord;
    std::function<void(TDataExport&)> AfterWriteRecord;

protected:
    virtual void BeginExport();
    virtual void EndExport();
    virtual void ExportRecords();
    virtual void WriteRecord(int row) = 0;
    virtual void GetExportFields() = 0;
    // Undoes what BeginExport set up when a step failed.
    virtual void AbandonExport();
    // Raises a refusal before anything is written (e.g. too many rows).
    virtual void CheckSource() const {}

    QIODevice* stream() const { return m_stream; }

private:
    const TableSource* m_dataSet = nullptr;
    QIODevice* m_stream = nullptr;
    bool m_exporting = false;
    int m_recordsWritten = 0;
};
