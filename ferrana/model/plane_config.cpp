/*
 * Ties the plane settings to their stored format, copies them between objects and keeps the scale
 * factor at hand.
 */
#include "ferrana/model/plane_config.h"

#include "ferrana/cadutil/number_text.h"
#include "ferrana/cadutil/strings.h"
#include "ferrana/model/formats/config_format.h"

void CPlaneConfig::RegisterClass() { RegisterStoredClass<CPlaneConfig>("CPLANECONFIG", /*proxyFlags=*/0xBFF); }
ErrorStatus CPlaneConfig::ReadDwgFields(KdDbReadFiler& filer) { return ReadRecord(filer, *this); }
void CPlaneConfig::WriteDwgFields(KdDbWriteFiler& filer) const { WriteRecord(filer, *this); }

CPlaneConfig::CPlaneConfig() : leftMark(Text(Str::Left)), rightMark(Text(Str::Right)) { InitRVTable(); }

void CPlaneConfig::CopyFrom(const CPlaneConfig& other) {
  CPlaneConfig copy = other;
  // The copy takes on this object's reserved fields and file data first, since the assignment
  // below would otherwise overwrite them.
  copy.reserved = reserved;
  copy.setFileData(sharedFileData());
  *this = copy;
}

double CPlaneConfig::ScaleFactor() const {
  // A factor of 0 means not yet worked out; a change of scale, say from 1:1000 to 1:500, also
  // renews it.
  if (factor_ == 0 || factorScale_ != scale) {
    factor_ = InverseScaleFactorFromString(scale);
    factorScale_ = scale;
  }
  return factor_;
}
