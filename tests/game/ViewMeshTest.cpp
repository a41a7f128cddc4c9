// Aim indicator meshes: vertex and triangle counts and positions of the sector, ellipse and
// parabola at their defaults, dashed and degenerate settings, and rebuilds that reuse storage.
#include <gtest/gtest.h>

#include <cmath>

#include "View/EllipseMesh.h"
#include "View/ParabolaMesh.h"
#include "View/SectorMesh.h"
#include "engine/core/Scene.h"

using engine::Vector3;

namespace {

// Builds the aim indicator shapes in a bare scene and compares their vertices, triangles and
// borders with values worked out by hand. Make returns a shape whose object is still inactive, so
// settings changed before activation are used by the first build. After that a test changes fields
// and calls UpdateView, or the parabola's own update methods, to rebuild. Sector and ellipse fills
// are fans around a centre vertex and the parabola is a ribbon, while borders are made of separate
// quads with four vertices each, which is why the border counts are multiples of four.
constexpr float kDeg = 3.14159265358979f / 180.0f;

class ViewMeshTest : public ::testing::Test {
  protected:
    void TearDown() override { scene.Clear(); }
    template <class T>
    T* Make(const char* name) {
        engine::GameObject* object = scene.CreateObject(name);
        // Switched off before the component is added, so its start-up waits for the test to
        // activate the object. Without this the first build would run with default settings.
        object->SetActive(false);
        T* shape = object->AddComponent<T>();
        return shape;
    }
    // The tolerance allows for float trigonometry, and the label says which vertex failed, since a
    // failure here reports a line of this helper.
    static void ExpectNear(Vector3 a, Vector3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }
    engine::Scene scene;
};

TEST_F(ViewMeshTest, DefaultSectorFansFromMinusToPlusHalfAngleOnTheIndicatorLayer) {
    SectorMesh* sector = Make<SectorMesh>("AttackRange");
    sector->gameObject()->SetActive(true);
    engine::Mesh* fill = sector->FillMesh();
    ASSERT_NE(fill, nullptr);
    // 50 slices need 51 rim points, and the centre makes 52. The rim does not close, so the first
    // and last points differ.
    ASSERT_EQ(fill->vertices.size(), 52u);
    EXPECT_EQ(fill->ValidTriangleCount(), 50);
    ExpectNear(fill->vertices[0], {0, 0, 0}, "centre");
    for (int i : {0, 1, 25, 50}) {
        // The default 90 degrees over 50 slices gives 1.8 each: index 0 is -45, 25 is 0 and 50 is
        // 45. Rim point i is stored at i + 1, after the centre.
        float theta = (-45.0f + 1.8f * static_cast<float>(i)) * kDeg;
        ExpectNear(fill->vertices[static_cast<size_t>(i) + 1], {std::cos(theta), std::sin(theta), 0}, "rim");
    }
    EXPECT_EQ((std::vector<int>(fill->triangles.begin(), fill->triangles.begin() + 3)),
              (std::vector<int>{0, 1, 2}));
    // Texture coordinates map -1..1 to 0..1. Here x is cos 45, about 0.707, which gives about
    // 0.854.
    EXPECT_FLOAT_EQ(fill->uv[1].x, fill->vertices[1].x / 2.0f + 0.5f);

    EXPECT_EQ(sector->Renderer()->sortingLayerName, "Indicator");
    ASSERT_NE(sector->BorderObject(), nullptr);
    EXPECT_EQ(sector->BorderObject()->name, "AttackRange_Border");
    // One order higher on the same layer, so the border is drawn over the fill.
    EXPECT_EQ(sector->BorderRenderer()->sortingOrder, sector->Renderer()->sortingOrder + 1);
    EXPECT_TRUE(sector->BorderObject()->activeSelf());
    EXPECT_EQ(sector->sectorMaterial()->GetColor("_Color").a, 1.0f);
    EXPECT_EQ(sector->BorderRenderer()->material->GetColor("_Color").r, 0.0f);

    // 400 arc quads and two edge strips.
    engine::Mesh* border = sector->BorderMesh();
    // The border arc is finer than the fill: 50 slices times the multiplier 8 is 400 quads of four
    // vertices, 1600. The two straight edges add one quad each.
    EXPECT_EQ(border->vertices.size(), 1600u + 8u);
    EXPECT_EQ(border->ValidTriangleCount(), 800 + 4);
    ExpectNear(border->vertices[0], {std::cos(-45 * kDeg), std::sin(-45 * kDeg), 0}, "first outer");
    // The border grows inwards: the outer side stays on radius 1 and the inner side is at 1 - 0.05
    // = 0.95.
    ExpectNear(border->vertices[2], {0.95f * std::cos(-45 * kDeg), 0.95f * std::sin(-45 * kDeg), 0},
               "first inner");
}

TEST_F(ViewMeshTest, DashedSectorSpreadsArcDashesAndCutsEdgeDashesBeforeTheRim) {
    SectorMesh* sector = Make<SectorMesh>("Dashed");
    sector->useDashedLine = true;
    sector->gameObject()->SetActive(true);
    // 5 arc dashes of 53 quads, 3 dashes per edge.
    engine::Mesh* border = sector->BorderMesh();
    // The arc is about 1.571 long, and a dash of 0.2 with a gap of 0.1 fits 5 times, so dashes
    // start 90 / 5 = 18 degrees apart. Two thirds of the 80 quads in each share, about 53, are
    // drawn. With the 6 edge dashes this makes 271 quads, or 1084 vertices.
    EXPECT_EQ(border->vertices.size(), (5u * 53u + 6u) * 4u);
    ExpectNear(border->vertices[0], {std::cos(-45 * kDeg), std::sin(-45 * kDeg), 0},
               "first dash starts at the edge");
    // The second dash starts 18 degrees on.
    ExpectNear(border->vertices[53 * 4], {std::cos(-27 * kDeg), std::sin(-27 * kDeg), 0}, "second dash");
    // Edge dashes of the first edge: 0-0.2, 0.3-0.5, 0.6-0.8 along -45 degrees.
    size_t edge = 5u * 53u * 4u;
    Vector3 d{std::cos(-45 * kDeg), std::sin(-45 * kDeg), 0};
    // The edge direction turned a quarter left. Dashes reach half the border width, 0.025, to each
    // side of the edge line.
    Vector3 n{-d.y, d.x, 0};
    ExpectNear(border->vertices[edge + 1], d * 0.2f + n * 0.025f, "end of first edge dash");
    // Each edge dash is one quad, so the third starts 8 vertices on. A fourth would run from 0.9
    // to 1.1, past the rim, and is left out whole.
    ExpectNear(border->vertices[edge + 8 + 1], d * 0.8f + n * 0.025f, "end of third edge dash");

    sector->dashLength = 0.0f;
    sector->gapLength = 0.0f;
    sector->UpdateView();
    // A dash and gap of zero give a period of zero, which no number of dashes can fill. The border
    // is emptied, and the mesh pointer taken earlier is still the one in use.
    EXPECT_TRUE(border->vertices.empty());
}

TEST_F(ViewMeshTest, SectorBorderHidesAndReturnsAndDegenerateCountsGiveEmptyMeshes) {
    SectorMesh* sector = Make<SectorMesh>("S");
    sector->gameObject()->SetActive(true);
    sector->showBorder = false;
    sector->UpdateView();
    EXPECT_FALSE(sector->BorderObject()->activeSelf());
    sector->showBorder = true;
    sector->radius = 3.0f;
    sector->UpdateView();
    EXPECT_TRUE(sector->BorderObject()->activeSelf());
    // Vertex 0 lies on the outer side, so its distance from the centre is the radius. This shows
    // that the border was rebuilt with the new size and not merely shown again.
    EXPECT_NEAR(sector->BorderMesh()->vertices[0].Magnitude(), 3.0f, 1e-4f);

    // Zero and negative values are tried for each factor. A bad resolution empties fill and
    // border, while a bad multiplier is checked on the border only.
    for (auto [resolution, multiplier] : {std::pair{0, 8}, {-3, 8}, {50, 0}, {50, -1}}) {
        sector->resolution = resolution;
        sector->borderResolutionMultiplier = multiplier;
        sector->UpdateView();
        EXPECT_EQ(sector->BorderMesh()->ValidTriangleCount(), 0) << resolution << " x " << multiplier;
        if (resolution <= 0) {
            EXPECT_TRUE(sector->FillMesh()->vertices.empty()) << resolution;
            EXPECT_TRUE(sector->FillMesh()->triangles.empty()) << resolution;
        }
    }
}

TEST_F(ViewMeshTest, SectorBeforeInitializeBuildsNothing) {
    SectorMesh* sector = Make<SectorMesh>("Cold");
    // The object has not been activated, so no mesh or border object exists yet. The call must
    // return without creating or touching them.
    sector->GenerateMesh();
    EXPECT_EQ(sector->FillMesh(), nullptr);
    EXPECT_EQ(sector->BorderObject(), nullptr);
}

TEST_F(ViewMeshTest, EllipseBuildsAClosedFanThenHidesUntilShown) {
    EllipseMesh* ellipse = Make<EllipseMesh>("Landing");
    ellipse->radiusX = 2.0f;
    ellipse->radiusY = 0.5f;
    ellipse->gameObject()->SetActive(true);
    // The shape switches its own object off during the first activation, so the object is inactive
    // again by the time SetActive returns.
    EXPECT_FALSE(ellipse->gameObject()->activeSelf()) << "hidden after its first build";
    engine::Mesh* fill = ellipse->FillMesh();
    ASSERT_EQ(fill->vertices.size(), 52u);
    EXPECT_EQ(fill->ValidTriangleCount(), 50);
    ExpectNear(fill->vertices[1], {2, 0, 0}, "first rim");
    ExpectNear(fill->vertices[51], fill->vertices[1], "the last rim vertex repeats the first");
    // A full turn in 50 steps is 7.2 degrees each. Vertex 13 is rim point 12, because the centre
    // comes first: 12 * 7.2 = 86.4.
    ExpectNear(fill->vertices[13], {2 * std::cos(86.4f * kDeg), 0.5f * std::sin(86.4f * kDeg), 0}, "rim 12");
    // The coordinate is scaled by the ellipse's own radius: 2 / (2 * 2) + 0.5 = 1, so the texture
    // spans the full width whatever the radius.
    EXPECT_FLOAT_EQ(fill->uv[1].x, 1.0f);
    EXPECT_EQ(ellipse->BorderMesh()->vertices.size(), 1600u);

    ellipse->gameObject()->SetActive(true);
    EXPECT_TRUE(ellipse->gameObject()->activeSelf()) << "only the first activation hides it";
}

// One size with its expected number of dashes and of quads in each dash.
struct EllipseDashCase {
    float radiusX, radiusY;
    int dashes, quads;
};

TEST_F(ViewMeshTest, EllipseDashesFollowThePerimeterAndInnerRadiiStayPositive) {
    EllipseMesh* ellipse = Make<EllipseMesh>("E");
    ellipse->useDashedLine = true;
    ellipse->gameObject()->SetActive(true);
    // A unit circle is about 6.28 round, and 6.28 / 0.3 gives 20 whole dashes. Each has 20 of the
    // 400 quads as its share and draws two thirds, about 13. The flatter ellipse is about 4.84
    // round, giving 16 dashes of about 17 quads.
    for (EllipseDashCase c : {EllipseDashCase{1, 1, 20, 13}, {1, 0.5f, 16, 17}}) {
        ellipse->radiusX = c.radiusX;
        ellipse->radiusY = c.radiusY;
        // The object hid itself on activation, so these rebuilds also show that UpdateView works
        // while it is inactive.
        ellipse->UpdateView();
        EXPECT_EQ(ellipse->BorderMesh()->vertices.size(), static_cast<size_t>(c.dashes * c.quads * 4))
            << c.radiusX << " x " << c.radiusY;
    }
    ellipse->useDashedLine = false;
    ellipse->borderWidth = 5.0f;
    ellipse->UpdateView();
    // 1 - 5 would be -4 and turn the inner side inside out, so the radius is held at 0.01.
    ExpectNear(ellipse->BorderMesh()->vertices[2], {0.01f, 0, 0}, "inner radius floor");
    ellipse->resolution = 0;
    ellipse->UpdateView();
    EXPECT_TRUE(ellipse->FillMesh()->vertices.empty());
    EXPECT_TRUE(ellipse->BorderMesh()->vertices.empty());
}

TEST_F(ViewMeshTest, DefaultParabolaRibbonAndSolidBorder) {
    ParabolaMesh* parabola = Make<ParabolaMesh>("Throw");
    parabola->gameObject()->SetActive(true);
    EXPECT_FALSE(parabola->gameObject()->activeSelf()) << "hidden until the throw indicator shows it";
    ExpectNear(parabola->PointAt(0.5f), {0, 3, 0}, "middle");
    // The default curve runs from x = -2.5 to 2.5 with height 3. At a quarter of the way x is -2.5
    // + 1.25 = -1.25, and y is 4 * 3 * 0.25 * 0.75 = 2.25.
    ExpectNear(parabola->PointAt(5.0f / 20.0f), {-1.25f, 2.25f, 0}, "P(5)");
    engine::Mesh* ribbon = parabola->FillMesh();
    // 20 segments have 21 points, each with a vertex on both sides, 42 in all. Every segment is
    // two triangles, 40.
    ASSERT_EQ(ribbon->vertices.size(), 42u);
    EXPECT_EQ(ribbon->ValidTriangleCount(), 40);
    // At the top of the arc the side vector points up: vertex 20 above, 21 below.
    ExpectNear(ribbon->vertices[20], {0, 3.05f, 0}, "upper edge at the middle");
    ExpectNear(ribbon->vertices[21], {0, 2.95f, 0}, "lower edge at the middle");
    EXPECT_EQ((std::vector<int>(ribbon->triangles.begin(), ribbon->triangles.begin() + 6)),
              (std::vector<int>{0, 3, 1, 0, 2, 3}));
    engine::Mesh* border = parabola->BorderMesh();
    // 20 segments times 8 is 160 pieces on each of the two sides, so 320 quads or 1280 vertices.
    // The two end caps add 8.
    EXPECT_EQ(border->vertices.size(), 1280u + 8u);
    EXPECT_EQ(border->ValidTriangleCount(), 640 + 4);
}

TEST_F(ViewMeshTest, ParabolaShapesAtTheEdges) {
    ParabolaMesh* parabola = Make<ParabolaMesh>("Throw");
    parabola->gameObject()->SetActive(true);
    parabola->UpdateParabola({1, 1, 0}, {5, 1, 0}, 0.0f);
    // With height 0 the curve is a level line at y = 1, so every vertex must be exactly half the
    // ribbon width above or below it.
    for (const Vector3& v : parabola->FillMesh()->vertices) EXPECT_NEAR(std::abs(v.y - 1.0f), 0.05f, 1e-5f);
    // Aimed below the start: still rises by the height at the middle.
    parabola->UpdateParabola({0, 2, 0}, {4, -2, 0}, 3.0f);
    // The height is added to the straight line between the ends. Its middle is at y = 0, so the
    // curve passes through 0 + 3.
    ExpectNear(parabola->PointAt(0.5f), {2, 3, 0}, "raised middle");
    // Same start and end: straight up and back down, no NaN anywhere.
    parabola->UpdateParabola({1, 1, 0}, {1, 1, 0}, 2.0f);
    ExpectNear(parabola->PointAt(0.5f), {1, 3, 0}, "straight up");
    // The curve goes up and down on one vertical line, so a direction taken across the top can
    // have zero length. Normalising that by plain division would give NaN.
    for (const Vector3& v : parabola->BorderMesh()->vertices)
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    for (int segments : {0, -4}) {
        parabola->segments = segments;
        parabola->GenerateParabolaShape();
        EXPECT_TRUE(parabola->FillMesh()->vertices.empty()) << segments;
        EXPECT_TRUE(parabola->BorderMesh()->vertices.empty()) << segments;
    }
    parabola->segments = 20;
    parabola->borderResolutionMultiplier = 0;
    parabola->GenerateParabolaShape();
    EXPECT_EQ(parabola->FillMesh()->vertices.size(), 42u);
    // The multiplier affects only the border, so the ribbon keeps its 42 vertices while the border
    // is emptied.
    EXPECT_TRUE(parabola->BorderMesh()->vertices.empty());
}

TEST_F(ViewMeshTest, ParabolaArcLengthHelpersAndDashes) {
    // The repeated point makes a piece of length zero, where interpolation would divide by zero.
    // It adds nothing to the total, and lookups beyond it must carry on correctly.
    std::vector<Vector3> line{{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
    EXPECT_FLOAT_EQ(ParabolaMesh::CalculateArcLength(line), 1.0f);
    // Distances outside the curve give its nearest end instead of extending the line.
    ExpectNear(ParabolaMesh::GetPointAtArcLength(line, -1), {0, 0, 0}, "before start");
    ExpectNear(ParabolaMesh::GetPointAtArcLength(line, 0.25f), {0.25f, 0, 0}, "inside");
    ExpectNear(ParabolaMesh::GetPointAtArcLength(line, 0.75f), {0.75f, 0, 0}, "past a zero piece");
    ExpectNear(ParabolaMesh::GetPointAtArcLength(line, 7), {1, 0, 0}, "past the end");
    ExpectNear(ParabolaMesh::CalculateNormalAtPoint(line, 0.3f), {0, 1, 0}, "side of a rightward line");

    // A straight curve 1.0 long: dashes at 0-0.2, 0.3-0.5, 0.6-0.8 and 0.9-1.0, each of 3 pieces.
    ParabolaMesh* parabola = Make<ParabolaMesh>("Dashed");
    parabola->useDashedLine = true;
    parabola->gameObject()->SetActive(true);
    parabola->UpdateParabola({0, 0, 0}, {1, 0, 0}, 0.0f);
    engine::Mesh* border = parabola->BorderMesh();
    // A dash has two long sides of 3 quads each and a cap quad at either end: 24 + 8 = 32
    // vertices.
    const size_t perDash = 2 * 3 * 4 + 2 * 4;
    ASSERT_EQ(border->vertices.size(), 4 * perDash);
    // The last dash would run to 1.1 and is shortened to the end of the curve, unlike the sector's
    // edge dashes, which are dropped when they do not fit.
    for (auto [dash, from, to] : {std::tuple{0, 0.0f, 0.2f}, {1, 0.3f, 0.5f}, {3, 0.9f, 1.0f}}) {
        size_t base = static_cast<size_t>(dash) * perDash;
        EXPECT_NEAR(border->vertices[base].x, from, 1e-4f) << "dash " << dash;
        // The third quad of the first side starts at base + 8, and its second vertex, base + 9, is
        // at the far end of the dash.
        EXPECT_NEAR(border->vertices[base + 3 * 4 - 3].x, to, 1e-4f) << "dash " << dash;
    }
    parabola->dashLength = 0.0f;
    parabola->gapLength = 0.0f;
    parabola->GenerateParabolaShape();
    EXPECT_TRUE(border->vertices.empty());
}

TEST_F(ViewMeshTest, AimingRebuildsIntoTheSameMeshesWithoutGrowingThem) {
    ParabolaMesh* parabola = Make<ParabolaMesh>("Throw");
    parabola->gameObject()->SetActive(true);
    // The first activation builds the meshes and hides the object, so a second one is needed to
    // have it shown while aiming.
    parabola->gameObject()->SetActive(true);
    parabola->UpdateParabola({0, 1.8f, 0}, {4, 0, 0}, 3.0f);
    engine::Mesh* ribbon = parabola->FillMesh();
    engine::Mesh* border = parabola->BorderMesh();
    // The address of the vertex data changes if the vector reallocates, so an equal pointer after
    // each rebuild means that the storage was reused.
    const Vector3* ribbonData = ribbon->vertices.data();
    const Vector3* borderData = border->vertices.data();
    size_t borderCapacity = border->vertices.capacity();
    for (int frame = 0; frame < 120; ++frame) {
        float x = 4.0f + 0.05f * static_cast<float>(frame);
        // The end point moves from x = 4 to 9.95, but the solid ribbon and border depend on the
        // segment counts and not on length. The vertex count stays the same, so the first
        // allocation is enough.
        parabola->UpdateParabola({0, 1.8f, 0}, {x, -1.0f, 0}, 3.0f);
        ASSERT_EQ(parabola->FillMesh(), ribbon);
        ASSERT_EQ(parabola->BorderMesh(), border);
        ASSERT_EQ(ribbon->vertices.data(), ribbonData) << "frame " << frame;
        ASSERT_EQ(border->vertices.data(), borderData) << "frame " << frame;
        ASSERT_EQ(border->vertices.capacity(), borderCapacity);
    }
    SectorMesh* sector = Make<SectorMesh>("Cone");
    sector->gameObject()->SetActive(true);
    const Vector3* sectorData = sector->BorderMesh()->vertices.data();
    for (int frame = 0; frame < 10; ++frame) {
        // Widening the angle changes where the vertices are but not how many, so the solid sector
        // border must keep its storage too.
        sector->angle = 20.0f + static_cast<float>(frame);
        sector->UpdateView();
    }
    EXPECT_EQ(sector->BorderMesh()->vertices.data(), sectorData);
}

}  // namespace
