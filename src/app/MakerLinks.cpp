#include "app/MakerLinks.h"

#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Product.h"

QString makerMailLink() {
    return QStringLiteral("mailto:") + QString::fromLatin1(product::kEmail) +
           QStringLiteral("?subject=") + QStringLiteral("Software Tramonda") +
           QStringLiteral("&body=") +
           QStringLiteral(
               "Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
}

void sendMailToMaker(AppContext& ctx) {
    const QString link = makerMailLink();
    bool opened;
    {
        BusyCursor busy;
        opened = ctx.shell().open(link, QStringLiteral("open"));
    }
    if (!opened)
        ctx.messages().show(QStringLiteral("Invio e-mail non riuscito."));
}

void openMakerWebPage(AppContext& ctx) {
    BusyCursor busy;
    ctx.shell().open(QString::fromLatin1(product::kWebPage), QStringLiteral("Open"));
}
