// The simplified interface's widgets on their own: gun pictures and button guide, home page,
// page dialog, accessories window, stick view, IR guide.
#include "litetests.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runPictureTests(argc, argv);
    status |= runHomeTests(argc, argv);
    status |= runAccessoriesTests(argc, argv);
    status |= runSmallWidgetsTests(argc, argv);
    return status;
}
