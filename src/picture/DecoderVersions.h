#pragma once

#include <QString>

/// The versions of the libraries that decode the map pictures, for the program's about box.
namespace DecoderVersions {

/// libjpeg-turbo's version, as the program was built with it ("2.1.5").
QString Jpeg();
/// libpng's version, as the library in use reports it ("1.6.39").
QString Png();

} // namespace DecoderVersions
