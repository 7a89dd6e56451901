/*
 * Drives one export run over a TableSource. SaveToStream checks the source and lends the stream to
 * the run, then calls BeginExport, ExportRecords and EndExport. If any step throws, AbandonExport
 * runs and the error is rethrown. ExportRecords calls the row writer of the subclass once per row,
 * between the optional before and after events.
 */
#include "writers/dataexport.h"

#include "core/errors.h"
#include "writers/savefile.h"
#include "writers/tablesource.h"

#include <QIODevice>

void TDataExport::SaveToStream(QIODevice& stream)
{
    // The checks run before the stream is taken, so a refused source writes nothing and calls no
    // step.
    if (!m_dataSet)
        throw OvixError(QStringLiteral("Cannot perform this operation without a dataset"));
    if (!m_dataSet->isOpen())
        throw OvixError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_dataSet->rowCount() == 0)
        throw OvixError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckSource();
    // The stream is lent only for the run and is cleared on both the success path and the failure
    // path.
    m_stream = &stream;
    try {
        BeginExport();
        ExportRecords();
        EndExport();
    } catch (...) {
        AbandonExport();
        m_stream = nullptr;
        throw;
    }
    m_stream = nullptr;
}

void TDataExport::SaveToFile(const QString& fileName)
{
    SaveWholeFile(fileName, [this](QIODevice& device) { SaveToStream(device); });
}

void TDataExport::BeginExport()
{
    m_exporting = true;
}

void TDataExport::EndExport()
{
    m_exporting = false;
}

void TDataExport::AbandonExport()
{
    m_exporting = false;
}

void TDataExport::ExportRecords()
{
    // The count is reset each run. It counts only the records actually written.
    m_recordsWritten = 0;
    for (int row = 0; row < m_dataSet->rowCount(); ++row) {
        // cancel is reset for every row, so skipping one record does not skip the next.
        bool cancel = false;
        if (BeforeWriteRecord)
            BeforeWriteRecord(*this, cancel);
        if (cancel)
            continue;
        WriteRecord(row);
        ++m_recordsWritten;
        if (AfterWriteRecord)
            AfterWriteRecord(*this);
    }
}
