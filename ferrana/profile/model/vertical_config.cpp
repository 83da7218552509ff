#include "ferrana/profile/model/vertical_config.h"

#include "ferrana/cadutil/number_text.h"
#include "ferrana/profile/model/formats.h"

void CVerticalConfig::RegisterClass() { RegisterStoredClass<CVerticalConfig>("CVerticalCONFIG"); }

ErrorStatus CVerticalConfig::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }

void CVerticalConfig::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

double CVerticalConfig::HorizontalFactor() const { return ScaleFactorFromString(horizontalScale); }

double CVerticalConfig::VerticalFactor() const { return InverseScaleFactorFromString(verticalScale); }
