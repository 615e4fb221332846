#pragma once

// What the probe reads of a program's file, loaded as data (nothing of it runs): its version resource, its
// icon and its manifest. Each command prints what it reads and returns the probe's exit status.

namespace probe {

// The fixed file and product versions, the translation, the version strings of that block, and the
// languages the version resource is filed under.
int version(const wchar_t* file);
// Each image of the program's icon (its first icon group), as it is stored:
// "<width>x<height> <bits>bpp <bytes> <FNV-1a hash>", to compare two programs' icons.
int iconImages(const wchar_t* file);
// The images LoadIconMetric picks from that icon at the probe's DPI, small and large:
// "icon-metric small|large <width>x<height> 16-colour|full-colour".
int iconMetrics(const wchar_t* file);
// Whether the manifest names each of what the program needs of Windows, and its own assembly's version.
int manifest(const wchar_t* file);

} // namespace probe
