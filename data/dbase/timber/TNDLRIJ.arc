# No sections: this product's sizes and values are its maker's (see matl/timber/nds.grd).
DesignType=Timber
SectionType=Tandle RMT-IJC
