#include "common/testmain.h"

#include "score/archiveconstants.h"
#include "score/pitchclassnames.h"
#include "score/settingskeys.h"
#include "score/sharedconstants.h"

class TestSharedConstants : public QObject
{
    Q_OBJECT
private slots:
    void collectionsHaveTheirSizes()
    {
        QCOMPARE(SharedConstants::allInOrder().size(), 344);
        QCOMPARE(SettingsKeys::allInOrder().size(), 56);
        QCOMPARE(SharedConstants::builtinAccidentalIds().size(), 27);
        QCOMPARE(SharedConstants::musicXmlAccidentalNames().size(), 21);
    }
};

KUVO_TEST_MAIN(TestSharedConstants)
#include "tst_sharedconstants.moc"
