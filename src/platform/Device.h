#pragma once
// Facts about the device the application runs as: phone or tablet form (chosen at
// start), the screen in points, and the identifiers a phone platform would hand out.

#include <QSizeF>
#include <QString>

namespace platform {

enum class Idiom { Phone, Tablet };

namespace Device {

void setIdiom(Idiom idiom);
Idiom idiom();
bool isTablet();

// The screen in points: 375x667 for the phone, 1024x768 (landscape) for the tablet.
QSizeF screenSize();
// Device pixels per point of the primary screen (1 when there is none).
double scale();

QString model();         // "Phone" or "Tablet"
QString systemName();    // the operating system's product name
QString systemVersion(); // its version

// Random UUIDs made once per sandbox and kept in it, in upper-case text form.
QString identifierForVendor();
QString advertisingIdentifier();

// Forgets the identifiers read so far (a test that changes the sandbox root).
void resetIdentifiers();

} // namespace Device
} // namespace platform
