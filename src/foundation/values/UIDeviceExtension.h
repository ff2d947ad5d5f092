#pragma once
// Facts about the device sent with feedback and purchase-repair reports, and the
// system-version test the base screens use.

#include <QString>

namespace UIDeviceExtension {

// The hardware identifier: the kernel's machine name.
QString platform();
// The readable model for an identifier; one not in the table comes back unchanged.
QString machineType(const QString &identifier);
inline QString machineType()
{
    return machineType(platform());
}
// "ios" and the system's major version ("ios9" for 9.3.1); "ios" alone without one.
QString ostype(const QString &systemVersion);
QString ostype();
// The screen class 1-5 by the main screen's height in points.
int iPhoneModel(double screenHeight);
int iPhoneModel();

} // namespace UIDeviceExtension

namespace UIDeviceZRSystemVersion {

// Whether the newer way of installing layout constraints is available: always, on the
// platform this is built for.
bool isEqualAndGreaterVersion8();

} // namespace UIDeviceZRSystemVersion
