/*
 * Gives each test an emptied scratch data folder and closes the window harness afterwards.
 */
#include "backupsfixture.h"

namespace BackupsFixture {

void BackupsTestCase::initTestCase()
{
    QVERIFY(data.isValid());
    useDataFolder(data);
}

void BackupsTestCase::init()
{
    emptyDataFolder(data);
}

void BackupsTestCase::cleanup()
{
    h.close();
}

} // namespace BackupsFixture
