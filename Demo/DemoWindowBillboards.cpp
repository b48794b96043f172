// Billboard trees beyond the forest and the underbrush: read from their FDW
// files for each loaded season, and the billboards drawn facing the camera's
// heading. A read error ends the demonstration as a bad forest file does.
#include "DemoWindow.h"

#include "Billboards.h"
#include "BrushField.h"
#include "DemoSeasons.h"
#include "FdwReader.h"

#include <QorImage.h>
#include <QorOpenGLExtensions.h>
#include <QorTexture.h>
#include <QorWin32Gui.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace {

// One atlas image per season, indexed by season number in the same order as m_Seasons.
const char* const kBillboardImages[4] = {
    "..\\data\\billboards\\billboards_green.png", "..\\data\\billboards\\billboards_fall.png",
    "..\\data\\billboards\\billboards_winter.png", "..\\data\\billboards\\billboards_night.png"};

// Underbrush colour maps by season index; ReadUnderbrushFile loads all four, including seasons
// that are not loaded.
const char* const kColourMaps[4] = {
    "..\\Data\\terrain maps\\brushmap_green.jpg", "..\\Data\\terrain maps\\brushmap.jpg",
    "..\\Data\\terrain maps\\brushmap_white.jpg", "..\\Data\\terrain maps\\brushmap_night.jpg"};

} // namespace

// For example, m_nSeason 7 falls back to SeasonIndex 0, so only season 0 counts as loaded unless
// -loop is set.
bool CDemoWindow::SeasonLoaded(int season) const
{
    return season == SeasonIndex() || m_bLoop;
}

// Sets m_bFrameSuppressed first, so Draw and AfterSwap do nothing from then on; the message box
// shows the reader's own text.
void CDemoWindow::FailFdwRead(const CFdwReader& reader)
{
    m_bFrameSuppressed = true;
    MessageBoxA(QorGetMainWindow(), reader.GetMessageBoxText().c_str(), "FDK Load Error Error", MB_OK | MB_ICONERROR);
    QorDemoExit(-1);
}

void CDemoWindow::ReadBillboardFile()
{
    AddBillboardType("..\\Data\\Billboards\\DouglasFir.jpg", 1200.0f);
    AddBillboardType("..\\Data\\Billboards\\SugarMaple.jpg", 500.0f);
    AddBillboardType("..\\Data\\Billboards\\Tulip_green.jpg", 720.0f);
    AddBillboardType("..\\Data\\Billboards\\WhitePine.jpg", 1000.0f);

    for (int s = 0; s < 4; ++s) {
        if (!SeasonLoaded(s))
            continue;
        // A texture that fails to load is only printed: that season's billboard texture stays 0
        // and reading goes on.
        try {
            CQorTexture texture{CQorFilename(kBillboardImages[s])};
            texture.Bind();
            m_Seasons[s].m_nBillboardTexture = texture.GetTextureIndex();
        } catch (const std::exception& error) {
            std::printf("Failed to load BB texture [%s] - %s\n", kBillboardImages[s], error.what());
        }
    }

    // Sets texture coordinates for types 0 to 3. They take no season, so the same rectangles are
    // used in every season's atlas image.
    SetBillboardTexCoords(0, 0.0f, 0.48f, 0.25f, 0.48f, 0.25f, 0.0f, 0.0f, 0.0f);
    SetBillboardTexCoords(1, 0.25f, 0.48f, 0.75f, 0.48f, 0.75f, 0.0f, 0.25f, 0.0f);
    SetBillboardTexCoords(2, 0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f);
    SetBillboardTexCoords(3, 0.75f, 0.48f, 1.0f, 0.48f, 1.0f, 0.0f, 0.75f, 0.0f);

    CFdwReader reader;
    const CFdwReader::EResult result = reader.Read("..\\Data\\billboards.fdw");
    // A ReadError ends the demonstration; any other result except Loaded returns quietly and
    // leaves every billboard list empty.
    if (result == CFdwReader::ReadError)
        FailFdwRead(reader);
    if (result != CFdwReader::Loaded)
        return;
    // Each record is copied into the list of each loaded season, so with -loop all four seasons
    // hold identical lists.
    for (const SFdwRecord& record : reader.GetRecords()) {
        const SBillboard billboard = {record.m_nType, record.m_fX, record.m_fY, record.m_fZ};
        for (int s = 0; s < 4; ++s)
            if (SeasonLoaded(s))
                m_Seasons[s].m_vBillboards.push_back(billboard);
    }
    std::printf("Loaded %d billboards\n", reader.GetRecordCount());
    std::fflush(stdout);
}

void CDemoWindow::ReadUnderbrushFile()
{
    // If the image fails, texture stays 0 and every loaded season's underbrush gets texture 0.
    unsigned texture = 0;
    try {
        CQorImage image("..\\Data\\UnderBrush\\bigbrush.dds");
        texture = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    } catch (const std::exception& error) {
        std::cerr << "..\\Data\\UnderBrush\\bigbrush.dds: " << error.what() << std::endl;
    }
    for (int s = 0; s < 4; ++s)
        m_Seasons[s].m_Underbrush.LoadColourMap(kColourMaps[s]);
    for (int s = 0; s < 4; ++s) {
        if (!SeasonLoaded(s))
            continue;
        m_Seasons[s].m_Underbrush.m_nTexture = texture;
        m_Seasons[s].m_Underbrush.BuildBrushTypes();
    }
    // Sets one sway for the whole class, chosen by the low-wind option, before any brush is added.
    CBrushField::Sway() = SBrushSway::ForLowWind(m_bLowWind);

    CFdwReader reader;
    const CFdwReader::EResult result = reader.Read("..\\Data\\UnderBrush\\lots_of_brush.fdw");
    if (result == CFdwReader::ReadError)
        FailFdwRead(reader);
    if (result != CFdwReader::Loaded)
        return;
    // Odd record numbers are dropped for every season. Winter also needs number % 25 == 0: record
    // 50 goes to all loaded seasons, record 10 to all but winter, and record 25 to none.
    for (const SFdwRecord& record : reader.GetRecords()) {
        if (record.m_nNumber % 2 != 0)
            continue;
        // Winter takes every 50th record only.
        const bool winter = record.m_nNumber % 25 == 0;
        for (int s = 0; s < 4; ++s)
            if (SeasonLoaded(s) && (s != QorWinter || winter))
                m_Seasons[s].m_Underbrush.AddBrush(record.m_fX, record.m_fY, record.m_fZ);
    }
    // Cells are built only after every brush is in. Winter's sparse field is drawn without
    // culling.
    for (int s = 0; s < 4; ++s) {
        if (!SeasonLoaded(s))
            continue;
        m_Seasons[s].m_Underbrush.BuildCells();
        m_Seasons[s].m_Underbrush.SetCullingEnabled(s != QorWinter);
    }
    std::printf("Loaded %d underbrush billboards\n", reader.GetRecordCount());
    std::fflush(stdout);
}

// Binds the current season's atlas with clamped edges and emits every billboard in one quad batch.
// Face culling is off during the batch and back on afterwards; lighting is switched off and left
// off.
void CDemoWindow::DrawBillboards()
{
    const SSeasonRecord& season = CurrentSeason();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, season.m_nBillboardTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBegin(GL_QUADS);
    for (const SBillboard& billboard : season.m_vBillboards)
        EmitBillboard(billboard);
    glEnd();
    glEnable(GL_CULL_FACE);
}
