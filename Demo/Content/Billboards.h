// The process-wide billboard types (the FDW type index selects one), and the
// calls that register, turn and emit them.
#ifndef QOR_BILLBOARDS_H
#define QOR_BILLBOARDS_H

#include "BillboardType.h"

#include "QorGlobals_v3.0.h"

#include <Transform.h>

#include <vector>

std::vector<CBillboardType>& BillboardTypes();

// Registers a type named after the file; the image (loaded as a texture and
// deleted again) only gives the quad its proportions. A failing image prints
// "Failed to load BB texture [%s] - %s" and leaves the type with zero corners.
void AddBillboardType(CQorFilename file, float height);
// An index outside the registered types is ignored.
void SetBillboardTexCoords(int index, float s0, float t0, float s1, float t1, float s2, float t2, float s3, float t3);
// Turns every type's corners to the heading of the view matrix; all
// billboards of a type stay parallel.
void FaceBillboards(const CTransform& view);
// Inside a GL_QUADS block: the four corners of the billboard's type at its
// position. A billboard whose type is not registered emits nothing.
void EmitBillboard(const SBillboard& billboard);

#endif
