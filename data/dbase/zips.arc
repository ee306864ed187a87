# Postal-code table: basic wind speeds (mph) and ground snow loads (psf) by postal code.
# A row's code is the first of a range that runs up to the next row's code, within the region of
# its first three digits: a code whose region has no row has no postal data, and the program uses
# the values entered for the building code.
# Columns: code, place, UBC wind, UBC snow, 100, 100, SBCCI wind, SBCCI snow, 100, 100,
#          BOCA wind, BOCA snow (the 100 columns are not read).
#
# Where the values come from:
# - Ground snow (all three codes): the ASCE 7 ground snow load of the place, 50-year value, as
#   published by the place's building department in its design criteria (Table R301.2(1) or
#   code amendments), or the ASCE 7-05 Figure 7-1 map value (0 psf in Florida, Hawaii, coastal
#   California, the Gulf coast and the Arizona desert).
# - SBCCI and BOCA wind: the 3-second gust basic wind speed of the ASCE 7-98/7-02/7-05 map
#   (Figure 6-1), which their rules take: 90 mph for the interior of the contiguous states,
#   85 mph for California, Oregon and Washington, the hurricane coast and special wind regions
#   as published locally. Where a jurisdiction publishes only the ASCE 7-10 ultimate speed for
#   risk category II, 115 mph is given here as its ASCE 7-05 equivalent, 90 mph.
# - UBC wind: the fastest-mile speed, which the UBC 1997 stagnation-pressure table takes. Where
#   the building department publishes it, its value; otherwise the fastest-mile equivalent of
#   the 3-second gust speed from the IBC 2000/2003 Table 1609.3.1 equivalence (85 -> 71,
#   90 -> 76, 100 -> 85, 105 -> 90, 140 -> 123, 145 -> 128, 150 -> 133, 170 -> 152).
# A place whose source gives a rule (a value that grows with the site's elevation, say) rather
# than one number for the place has no row: its values are the engineer's to enter.
# Local conditions (elevation, topography, special wind regions) can raise these values: the
# building official of the site has the last word.
#
# San Juan PR: ASCE 7-05 Fig. 6-1, 145 mph; no snow
00901 San_Juan_PR 128 0 100 100 145 0 100 100 145 0
# Nashua NH: city structural loads (IBC 2006 Fig. 1609, 100 mph; ground snow 60 psf at 400 ft)
03060 Nashua_NH 85 60 100 100 100 60 100 100 100 60
# Lewisburg PA (Union County): Central Keystone Council of Governments climatic and geographic
# design criteria for its member municipalities, ground snow 35 psf, 115 mph ultimate
17837 Lewisburg_PA 76 35 100 100 90 35 100 100 90 35
# Annapolis (Anne Arundel County) MD: county design loads, ground snow 25 psf, 115 mph ultimate
21401 Annapolis_MD 76 25 100 100 90 25 100 100 90 25
# Stafford County VA: county load criteria, ground snow 25 psf, 90 mph gust, 76 mph fastest mile
22554 Stafford_VA 76 25 100 100 90 25 100 100 90 25
# Atlanta GA: ASCE 7 map, 90 mph, ground snow 5 psf
30303 Atlanta_GA 76 5 100 100 90 5 100 100 90 5
# Key West (Monroe County) FL: Florida Building Code, 150 mph; no snow
33040 Key_West_FL 133 0 100 100 150 0 100 100 150 0
# Fort Lauderdale (Broward County) FL: Florida Building Code high-velocity hurricane zone, 140 mph
33301 Fort_Lauderdale_FL 123 0 100 100 140 0 100 100 140 0
# Gulf Shores (Baldwin County) AL: county wind requirement 140 mph; Gulf coast, no snow
36542 Gulf_Shores_AL 123 0 100 100 140 0 100 100 140 0
# Portland TN: city design criteria, snow 15 psf, wind 90 mph
37148 Portland_TN 76 15 100 100 90 15 100 100 90 15
# Lancaster OH: city residential design criteria, ground snow 25 psf, wind 90 mph
43130 Lancaster_OH 76 25 100 100 90 25 100 100 90 25
# Missouri Valley IA: city design criteria, ground snow 30 psf, 90 mph 3-second gust
51555 Missouri_Valley_IA 76 30 100 100 90 30 100 100 90 30
# Milwaukee WI: ASCE 7 map, 90 mph, ground snow 30 psf
53202 Milwaukee_WI 76 30 100 100 90 30 100 100 90 30
# Minneapolis MN: Minnesota Rules 1303.1700 (southern zone), ground snow 50 psf; 90 mph
55401 Minneapolis_MN 76 50 100 100 90 50 100 100 90 50
# Spearfish SD, Black Hills: city design criteria, ground snow 43 psf, 115 mph ultimate
57783 Spearfish_SD 76 43 100 100 90 43 100 100 90 43
# Bismarck ND: city design criteria, ground snow 35 psf, 115 mph ultimate
58501 Bismarck_ND 76 35 100 100 90 35 100 100 90 35
# Helena MT: city design requirements, 90 mph gust, 75 mph fastest mile, snow 30 psf
59601 Helena_MT 75 30 100 100 90 30 100 100 90 30
# Chicago IL: ASCE 7 map, 90 mph, ground snow 25 psf
60601 Chicago_IL 76 25 100 100 90 25 100 100 90 25
# St. Louis MO: ASCE 7 map, 90 mph, ground snow 20 psf
63101 St_Louis_MO 76 20 100 100 90 20 100 100 90 20
# Kansas City MO: ASCE 7 map, 90 mph, ground snow 20 psf
64105 Kansas_City_MO 76 20 100 100 90 20 100 100 90 20
# Omaha NE: city permits and inspections engineering data, ground snow 25 psf, wind 90 mph
68102 Omaha_NE 76 25 100 100 90 25 100 100 90 25
# Dallas TX: ASCE 7 map, 90 mph, ground snow 5 psf
75201 Dallas_TX 76 5 100 100 90 5 100 100 90 5
# Arvada CO, Front Range special wind region: city design criteria, 105 mph, ground snow 30 psf
80002 Arvada_CO 90 30 100 100 105 30 100 100 105 30
# Casper WY: city climatic criteria, ground snow 30 psf, 115 mph ultimate
82601 Casper_WY 76 30 100 100 90 30 100 100 90 30
# Jerome County ID: county design criteria, ground snow 30 psf, 115 mph ultimate
83338 Jerome_ID 76 30 100 100 90 30 100 100 90 30
# Phoenix AZ: ASCE 7 map, 90 mph; desert, no snow
85003 Phoenix_AZ 76 0 100 100 90 0 100 100 90 0
# Los Angeles CA: ASCE 7 map, 85 mph; no snow
90012 Los_Angeles_CA 71 0 100 100 85 0 100 100 85 0
# San Diego CA: ASCE 7 map, 85 mph; no snow
92101 San_Diego_CA 71 0 100 100 85 0 100 100 85 0
# San Francisco CA: ASCE 7 map, 85 mph; no snow
94102 San_Francisco_CA 71 0 100 100 85 0 100 100 85 0
# Sacramento CA: ASCE 7 map, 85 mph; no snow
95814 Sacramento_CA 71 0 100 100 85 0 100 100 85 0
# Mount Shasta CA, Cascades: city design criteria, 80 mph fastest mile, 95 mph gust, ground snow 86 psf
96067 Mount_Shasta_CA 80 86 100 100 95 86 100 100 95 86
# Honolulu HI: ASCE 7-05 Fig. 6-1, 105 mph; no snow
96813 Honolulu_HI 90 0 100 100 105 0 100 100 105 0
# Hagatna GU: ASCE 7-05 Fig. 6-1, 170 mph; no snow
96910 Hagatna_GU 152 0 100 100 170 0 100 100 170 0
# Lacey WA: city climatic criteria, ground snow 25 psf, 85 mph
98503 Lacey_WA 71 25 100 100 85 25 100 100 85 25
