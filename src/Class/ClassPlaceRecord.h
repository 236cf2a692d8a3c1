#pragma once

#include <QString>

// What the find-or-create wizard hands to the create-class step (the place
// and the school) and to the summary (all of it), from its choices at that
// moment. The city name's key is spelt as the record has always spelt it.
struct ClassPlaceRecord
{
    int chooseprovinceid = 0;
    QString chooseprovincename;
    int choosecityid = 0;
    QString schoosecityname;
    int choosecountyid = 0;
    QString choosecountyname;
    int chooseschoolid = 0;
    QString chooseschoolname;
    // The created class; the summary only.
    int chooseclassid = 0;
    QString chooseclassname; // full name: year, "级", name
    int chooseclasscreatedate = 0;
    QString chooseclassinvitationcode;

    // Province, city and county names joined with nothing between them.
    QString placeLine() const { return chooseprovincename + schoosecityname + choosecountyname; }
};
