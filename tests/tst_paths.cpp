// Where the programs find their files: in the build folder beside the
// program, installed under <prefix>/share/ovix, and the venue's card artwork
// beside the program or the configuration file.
#include "core/paths.h"
#include "reports/cardsheet.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void programFiles_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build folder") << QStringList{"bin/SQL"} << "bin"
                                      << "bin";
        QTest::newRow("installed") << QStringList{"usr/bin", "usr/share/ovix/SQL"} << "usr/bin"
                                   << "usr/share/ovix";
    }
    void programFiles()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, programDir);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        // The folders are created before InitProgramPaths runs, so they already exist when it is
        // called.
        InitProgramPaths(root.filePath(programDir));
        // In the build row the program folder holds SQL itself and is expected back. In the
        // installed row only usr/share/ovix holds SQL, so that folder is expected.
        QCOMPARE(ProgramFilesDir(), root.filePath(expected));
    }

    // The picture's width tells which folder it came from.
    void cardArtwork_data()
    {
        // A picture saved beside the program is 10 pixels wide and one in the data folder is 20.
        // Both share the name Hatlap.bmp, so the width alone tells them apart. 0 is the width of a
        // null QImage, which is expected when neither file exists.
        QTest::addColumn<bool>("inProgramDir");
        QTest::addColumn<bool>("inDataDir");
        QTest::addColumn<int>("width");
        QTest::newRow("beside the program") << true << false << 10;
        QTest::newRow("beside the configuration") << false << true << 20;
        QTest::newRow("the program's wins") << true << true << 10;
        QTest::newRow("neither") << false << false << 0;
    }
    void cardArtwork()
    {
        QFETCH(bool, inProgramDir);
        QFETCH(bool, inDataDir);
        QFETCH(int, width);
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        if (inProgramDir)
            QVERIFY(
                QImage(10, 5, QImage::Format_RGB32).save(programDir.filePath(QStringLiteral("Hatlap.bmp"))));
        if (inDataDir)
            QVERIFY(QImage(20, 5, QImage::Format_RGB32).save(dataDir.filePath(QStringLiteral("Hatlap.bmp"))));
        InitProgramPaths(programDir.path());
        // The data folder is set after the program paths and before the lookup, so both folders
        // are in place when CardSidePicture reads the back side.
        SetDataDirForTests(dataDir.path());
        QCOMPARE(CardSidePicture(CardSide::Back).width(), width);
    }
};

QTEST_MAIN(TestPaths)
#include "tst_paths.moc"
