#include "ferrana/model/filing.h"

#include <algorithm>

#include "korvo/desktop/cores.h"

void FieldWriter::Each(std::size_t count, const std::function<void(FieldWriter&, std::size_t)>& write) {
  constexpr std::size_t kPiece = 256;  // items
  if (count <= kPiece) {
    for (std::size_t i = 0; i < count; ++i) write(*this, i);
    return;
  }
  std::vector<KdDbWriteFiler> pieces((count + kPiece - 1) / kPiece, KdDbWriteFiler(filer_.database()));
  kdutInPieces(
      count, kdutThreadsFor(0),
      [&](std::size_t begin, std::size_t end) {
        FieldWriter file(pieces[begin / kPiece]);
        for (std::size_t i = begin; i < end; ++i) write(file, i);
      },
      kPiece);
  filer_.writeFiled(pieces);
}

int FieldWriter::Version(int current) {
  Int16(current);
  return current;
}

int FieldReader::Version(int current) {
  const int version = filer_.readInt16();
  if (version > current) filer_.fail(ErrorStatus::NewerVersion);
  return filer_.ok() ? std::max(version, 0) : 0;
}

// A polyline is the list of its vertices in plan, and whether it is closed.

static void FileFields(auto& file, Is<KdGeVertex> auto& vertex) {
  file.Double(vertex.point.x);
  file.Double(vertex.point.y);
  file.Double(vertex.bulge);
}

void FieldWriter::Polyline(const KdGeCurve& curve) {
  List(curve.vertices());
  Boolean(curve.isClosed());
}

void FieldReader::Polyline(KdGeCurve& curve) {
  std::vector<KdGeVertex> vertices;
  bool closed = false;
  List(vertices);
  Boolean(closed);

  // Every filed polyline is computed anew by the next drawing, so a spoilt one is not worth the loss of its record.
  const auto isFinite = [](const KdGeVertex& vertex) { return vertex.point.isFinite() && std::isfinite(vertex.bulge); };
  const bool usable = filer_.ok() && std::ranges::all_of(vertices, isFinite);
  curve = usable ? KdGeCurve::polyline(std::move(vertices), closed) : KdGeCurve();
}
