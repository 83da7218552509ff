/*
 * Takes a snapshot of an object by running its field list through a recorder, and puts it back by
 * running the same list through a restorer. Plain fields go into one run of bytes, the data of a
 * custom object or proxy into a second, and references to file data into a list. Nothing in the
 * bytes says which field they belong to, so an image fits only an object that shows the same
 * fields in the same order.
 */
#include "korvo/database/store/image.h"

#include "korvo/database/custom_object.h"
#include "korvo/database/store/fields.h"

namespace {

using FileData = KdDbFileDataRef;
using CustomData = std::shared_ptr<const std::string>;

// Lets an object without custom data, whose pointer stays null, be compared and restored without a
// check at each use.
std::string_view bytesOf(const CustomData& data) { return data ? std::string_view(*data) : ""; }

// Files into what the caller owns, which must outlive it. It either keeps the custom data or, when
// given expected bytes, only notes whether they match.
class Recorder final : public KdDbFieldVisitor {
 public:
  Recorder(KdDbWriteFiler& filer, CustomData& customData, std::vector<FileData>& fileData)
      : filer_(filer), customData_(customData), fileData_(fileData) {}
  // One that compares what a plug-in's object files with what it filed before, and keeps none of it.
  Recorder(KdDbWriteFiler& filer, std::string_view customData, std::vector<FileData>& fileData)
      : filer_(filer), customData_(ignored_), fileData_(fileData), expectedCustomData_(customData) {}

  bool customDataIsExpected() const { return customDataIsExpected_; }

  void real(double& value) override { filer_.writeDouble(value); }
  void whole(std::int32_t& value) override { filer_.writeInt32(value); }
  void string(std::string& value) override { filer_.writeString(value); }
  void recordName(KdDbNameKind, KdDbName& name) override { filer_.writeString(name); }
  void block(KdDbObjectId& id) override { filer_.writeHardPointerId(id); }
  void fileData(FileData& data) override { fileData_.push_back(data); }
  void customObject(KdDbCustomObject& object) override {
    if (expectedCustomData_) {
      KdDbWriteFiler filer(object.database(), *expectedCustomData_);
      object.WriteDwgFields(filer);
      customDataIsExpected_ = filer.wroteExpected();
      return;
    }
    const auto filer = std::make_shared<KdDbWriteFiler>(object.database());
    object.WriteDwgFields(*filer);
    // This pointer shares ownership of the filer but points at its bytes, so they stay alive
    // without being copied.
    customData_ = CustomData(filer, &filer->bytes());
  }
  void proxyBytes(std::string& bytes) override {
    if (expectedCustomData_)
      customDataIsExpected_ = bytes == *expectedCustomData_;
    else
      customData_ = std::make_shared<const std::string>(bytes);
  }
  // The count, then point and bulge for each vertex, then the closed flag: Restorer::curve reads
  // them back in just this order.
  void curve(KdGeCurve& curve) override {
    filer_.writeCount(curve.vertices().size());
    for (const auto& vertex : curve.vertices()) {
      filer_.writePoint3d(vertex.point);
      filer_.writeDouble(vertex.bulge);
    }
    filer_.writeBoolean(curve.isClosed());
  }

 private:
  KdDbWriteFiler& filer_;
  // Gives the customData_ reference something to bind to when only comparing.
  CustomData ignored_;
  CustomData& customData_;
  std::vector<FileData>& fileData_;
  std::optional<std::string_view> expectedCustomData_;
  // True from the start, so that an object which shows no custom data does not count as changed.
  bool customDataIsExpected_ = true;
};

class Restorer final : public KdDbFieldVisitor {
 public:
  Restorer(KdDbReadFiler filer, std::string_view customData, const std::vector<FileData>& fileData)
      : filer_(filer), customData_(customData), fileData_(fileData.begin()) {}

  void real(double& value) override { value = filer_.readDouble(); }
  void whole(std::int32_t& value) override { value = filer_.readInt32(); }
  void string(std::string& value) override { value = filer_.readString(); }
  void recordName(KdDbNameKind, KdDbName& name) override { name = filer_.readString(); }
  void block(KdDbObjectId& id) override { id = filer_.readHardPointerId(); }
  // One entry for each call, in the order recorded. A block reference with two attributes uses
  // three: its own and one for each attribute's text.
  void fileData(FileData& data) override { data = *fileData_++; }
  void customObject(KdDbCustomObject& object) override {
    // A separate filer, so that however much the object reads of its own data, the fields that
    // follow are still read from the right place.
    KdDbReadFiler filer(customData_, object.database());
    object.ReadDwgFields(filer);
  }
  void proxyBytes(std::string& bytes) override { bytes = customData_; }
  void curve(KdGeCurve& curve) override {
    std::vector<KdGeVertex> vertices(filer_.readCount());
    // Braces evaluate from left to right, so the point is read before the bulge; as arguments of
    // an ordinary function call the two could be read in either order.
    for (auto& vertex : vertices) vertex = {filer_.readPoint3d(), filer_.readDouble()};
    curve = KdGeCurve::polyline(std::move(vertices), filer_.readBoolean());
  }

 private:
  KdDbReadFiler filer_;
  std::string_view customData_;
  std::vector<FileData>::const_iterator fileData_;
};

}  // namespace

KdDbImage::KdDbImage(KdDbObject& object) {
  KdDbWriteFiler filer(object.database());
  Recorder recorder(filer, customData_, fileData_);
  object.visitFields(recorder);
  // Taken only after the visit, when all the fields have been filed.
  bytes_ = filer.bytes();
}

void KdDbImage::restore(KdDbObject& object) const {
  Restorer restorer(KdDbReadFiler(bytes_, object.database()), bytesOf(customData_), fileData_);
  object.visitFields(restorer);
}

bool KdDbImage::matches(KdDbObject& object) const {
  KdDbWriteFiler filer(object.database());
  std::vector<FileData> fileData;
  // Passing a view selects the comparing constructor, so the custom data is checked against the
  // image and not stored a second time.
  Recorder recorder(filer, bytesOf(customData_), fileData);
  object.visitFields(recorder);
  return recorder.customDataIsExpected() && filer.bytes() == bytes_ && fileData == fileData_;
}

bool KdDbImage::operator==(const KdDbImage& other) const {
  // Custom data is compared by content, as two images of the same object hold separate buffers.
  return bytes_ == other.bytes_ && bytesOf(customData_) == bytesOf(other.customData_) && fileData_ == other.fileData_;
}
