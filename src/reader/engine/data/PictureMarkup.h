#pragma once
// The picture markup of chapter texts: "[img]URL[/img]" and "[img=W,H]URL[/img]". A tag
// lies on one line and ends at the first closing tag after it, so two pictures on one
// line are two pictures. Only web addresses are pictures to fetch: a chapter text comes
// from outside and never names a file of the device or of the application.

#include <QList>
#include <QString>
#include <QStringView>

namespace PictureMarkup {

struct Tag {
    // UTF-16 range of the whole tag in the text.
    int start = 0;
    int length = 0;
    QString url;
    // The stated size of the sized form; 0 for the plain form.
    bool sized = false;
    double width = 0;
    double height = 0;

    int end() const { return start + length; }
};

// Every tag of `text`, in text order.
QList<Tag> find(QStringView text);

// Whether the address is one the picture cache may fetch: "http://" or "https://".
bool isWebAddress(const QString &url);

} // namespace PictureMarkup
