// Button function tab: output type and function per button and slot, analog stick mode.
#include "guiwindow.h"

#include "app_common.h"
#include "guiwindowform.h"

QStringList guiWindow::FuncTypeNames(int type)
{
    QStringList names;
    const char *const *ordered = App_Common::inputFuncOrderedStrings(type);
    const int count = App_Common::inputFuncCount(type);
    for (int i = 0; ordered && i < count; ++i)
        names.append(QString::fromUtf8(ordered[i]));
    return names;
}

bool guiWindow::FuncBoxPlace(const QObject *box, int *slot, int *button)
{
    if (!box)
        return false;
    *slot = box->property("slot").toInt();
    *button = box->property("btn").toInt();
    return *slot >= 0 && *slot < kFuncSlots && *button >= 0 && *button < kFuncButtons;
}

void guiWindow::btnFuncTypeBox_currentIndexChanged(int type)
{
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box || type == box->property("curType").toInt())
        return;
    box->setProperty("curType", type);
    if (type == -1)
        return;

    int slot = 0, button = 0;
    if (!FuncBoxPlace(box, &slot, &button))
        return;
    const int offset = App_Common::inputFuncOffset(button, slot);
    App_Common::inputFuncTable[0][offset] = uint8_t(type);

    // Refilling shows the type's first name; the stored code stays until the user picks one.
    QComboBox &function = btnFuncBox[slot][button];
    {
        const QSignalBlocker quiet(&function);
        function.clear();
        function.addItems(FuncTypeNames(type));
    }

    // Back on the stored type: show the stored code again.
    if (type == App_Common::inputFuncTable[1][offset]) {
        const QByteArray name =
            App_Common::inputFuncName(type, App_Common::inputFuncTable[0][offset + 1]);
        const App_Common::inputFuncMap_t *map =
            type < App_Common::inputFuncTypeCount ? App_Common::inputFuncMaps[type] : nullptr;
        if (map && map->contains(name))
            function.setCurrentIndex(map->value(name).value(1));
    }
    DiffUpdate();
}

void guiWindow::btnFuncBox_currentTextChanged(const QString &text)
{
    // Empty while the box is being refilled: nothing was chosen.
    if (text.isEmpty())
        return;
    int slot = 0, button = 0;
    if (!FuncBoxPlace(sender(), &slot, &button))
        return;
    const int offset = App_Common::inputFuncOffset(button, slot);
    const int code =
        App_Common::inputFuncCode(App_Common::inputFuncTable[0][offset], text.toUtf8());
    if (code >= 0)
        App_Common::inputFuncTable[0][offset + 1] = uint8_t(code);
    DiffUpdate();
}

void guiWindow::on_aStickModeBox_currentIndexChanged(int index)
{
    Setting(SettingKey::AnalogMode) = index;
    DiffUpdate();
}
