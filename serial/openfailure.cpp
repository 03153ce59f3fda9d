/*
 * Turns a failed port open into a cause and a warning the user can act on. The cause comes from
 * the serial error and, outside Windows, from the state of the device node. The texts are then
 * composed from that cause and from whoever was found holding the port, and shown in a modal box.
 * Composing touches no widgets, so the wording can be had without opening a box.
 */
#include "openfailure.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace PortOpenFailure {

Cause classify(QSerialPort::SerialPortError error, const QString &systemLocation)
{
    if (error == QSerialPort::DeviceNotFoundError)
        return Cause::Gone;
#ifdef Q_OS_WIN
    Q_UNUSED(systemLocation);
    // Windows has no per-user rights on COM ports: "access denied" means another program has
    // the port open.
    if (error == QSerialPort::PermissionError)
        return Cause::Busy;
    return Cause::Unknown;
#else
    const QFileInfo node(systemLocation);
    // Looked at before the error code: a missing node means unplugged, whatever error the open
    // gave. A symlink whose device has gone also counts as missing.
    if (!node.exists())
        return Cause::Gone;
    if (error != QSerialPort::PermissionError)
        return Cause::Unknown;
    // Both a device node without rights for this user and a port held exclusively by another
    // program report a permission error; only the first leaves the node unreadable to us.
    if (!node.isReadable() || !node.isWritable())
        return Cause::Permission;
    // Refused although the node is readable and writable. With a node of mode 0660 owned by
    // root:dialout, a user in that group ends here, and one outside it gets Permission above.
    return Cause::Busy;
#endif
}

Message message(Cause cause, const QString &portName, const PortHolders::Finding &held)
{
    Message m;
    switch (cause) {
    case Cause::Permission:
        m.title = QStringLiteral("Sin permiso para usar el puerto serie");
        m.text = QStringLiteral("Tu usuario no tiene permiso para abrir %1.").arg(portName);
        m.advice =
            QStringLiteral(
                "Si instalaste la app con su paquete, su regla de dispositivos ya da el permiso: "
                "desconectá la ZELTA y volvé a conectarla.\n\nSi no, sumá tu usuario al grupo "
                "dialout con este comando, cerrá la sesión y volvé a entrar:\n\n%1")
                .arg(QString::fromLatin1(dialoutCommand));
        // A non-empty command is what makes show() add the copy button; the other causes leave it
        // empty.
        m.command = QString::fromLatin1(dialoutCommand);
        break;
    case Cause::Gone:
        m.title = QStringLiteral("La pistola se desconectó");
        m.text = QStringLiteral("La pistola se desconectó mientras se abría %1.").arg(portName);
        m.advice = QStringLiteral("Volvé a conectarla y elegila de nuevo en «Puerto COM». Si se "
                                  "desconecta sola, probá otro cable u otro puerto USB.");
        break;
    case Cause::Busy:
    case Cause::Unknown:
        m.title = QStringLiteral("¡El puerto serie ya está en uso!");
        // Named holders replace the general guess. The break below leaves the switch, so this text
        // goes without advice.
        if (!held.holders.isEmpty()) {
            m.text = PortHolders::describe(held) +
                     QStringLiteral("\n\nCerralo y probá seleccionar el puerto de nuevo.");
            break;
        }
        m.text = QStringLiteral(
            "Normalmente significa que otro programa está usando el puerto, por ejemplo el "
            "monitor serie del IDE de Arduino u otra aplicación de línea de comandos (stty, "
            "screen).\n\nCerrá esa aplicación y probá seleccionar el puerto de nuevo.");
        // No holders are left at this point, so describe() can only say that they cannot be seen,
        // or nothing. The default Finding gives nothing and keeps the general text alone.
        if (const QString unknown = PortHolders::describe(held); !unknown.isEmpty())
            m.text = unknown + QStringLiteral("\n\n") + m.text;
        if (cause == Cause::Busy) {
            m.advice = QStringLiteral("También puede ser otra copia de esta app que quedó "
                                      "abierta: cerrala.");
#ifdef Q_OS_WIN
            m.advice += QStringLiteral("\n\nWindows avisa de un puerto ocupado como «acceso "
                                       "denegado».");
#endif
        }
        break;
    }
    return m;
}

void show(Cause cause, const QString &portName, const PortHolders::Finding &held)
{
    const Message m = message(cause, portName, held);
    QMessageBox box(QMessageBox::Warning, m.title, m.text, QMessageBox::Ok);
    box.setInformativeText(m.advice);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays null when there is no command, and is tested first after exec() so that two null
    // pointers cannot pass for a click.
    QPushButton *copy = nullptr;
    if (!m.command.isEmpty())
        copy = box.addButton(QStringLiteral("Copiar comando"), QMessageBox::ActionRole);
    // Clicking the copy button closes the box too, so the clipboard is filled afterwards; the box
    // still owns the button then, and the pointer holds.
    box.exec();
    if (copy && box.clickedButton() == copy)
        QApplication::clipboard()->setText(m.command);
}

} // namespace PortOpenFailure
