* bipolar models for the common-emitter stage
.model Q2N2222 NPN(IS=14.34F BF=255.9 VAF=74.03 RB=10)
.model Q2N3906 PNP(IS=1.41F BF=180.7 VAF=18.7)
.end
* after the end of the include
